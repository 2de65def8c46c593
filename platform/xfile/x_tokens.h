// Token codes of the binary .x format, shared by the writer and the reader.
#pragma once

#include <cstdint>

namespace xfile {

// Numbers the tokens that a binary file is made of; each is stored as a 16-bit little-endian word,
// so the values are fixed by the format and must not be changed.
inline constexpr uint16_t kTokName        = 1;
// A 32-bit length and that many characters follow, as after kTokName; a string then ends with a
// terminator token.
inline constexpr uint16_t kTokString      = 2;
inline constexpr uint16_t kTokInteger     = 3;
inline constexpr uint16_t kTokGuid        = 5;
// A 32-bit count follows, then the values as BinOut writes them, 32 bits each; one token thus
// covers a whole run of numbers.
inline constexpr uint16_t kTokIntegerList = 6;
inline constexpr uint16_t kTokFloatList   = 7;
inline constexpr uint16_t kTokOBrace      = 10;
inline constexpr uint16_t kTokCBrace      = 11;
inline constexpr uint16_t kTokOParen      = 12;
inline constexpr uint16_t kTokCParen      = 13;
inline constexpr uint16_t kTokOBracket    = 14;
inline constexpr uint16_t kTokCBracket    = 15;
inline constexpr uint16_t kTokOAngle      = 16;
inline constexpr uint16_t kTokCAngle      = 17;
inline constexpr uint16_t kTokDot         = 18;
inline constexpr uint16_t kTokComma       = 19;
inline constexpr uint16_t kTokSemicolon   = 20;
inline constexpr uint16_t kTokTemplate    = 31;
inline constexpr uint16_t kTokWord        = 40;
inline constexpr uint16_t kTokDword       = 41;
inline constexpr uint16_t kTokFloat       = 42;
inline constexpr uint16_t kTokDouble      = 43;
inline constexpr uint16_t kTokChar        = 44;
inline constexpr uint16_t kTokUchar       = 45;
inline constexpr uint16_t kTokSword       = 46;
inline constexpr uint16_t kTokSdword      = 47;
inline constexpr uint16_t kTokVoid        = 48;
inline constexpr uint16_t kTokLpstr       = 49;
inline constexpr uint16_t kTokUnicode     = 50;
inline constexpr uint16_t kTokCstring     = 51;
inline constexpr uint16_t kTokArray       = 52;

}  // namespace xfile
