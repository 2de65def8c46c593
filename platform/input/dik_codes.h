// DirectInput key codes (DIK_*): the index of a key in the keyboard state, the PC set-1
// scan code of the key. The tutor, the SDL scancode table and the input script name keys by them.
#pragma once

#include <optional>
#include <string_view>

// Names the one-byte codes by which keys are known to the name table, the scancode table and the
// 256-byte keyboard state. The values follow the physical layout of the keyboard, not the
// characters on the keys, so they must be looked up and never computed from a character. Codes
// below 0x80 are the plain set-1 codes; those from 0x80 up are keys whose scan code has an E0
// prefix, stored as the low code plus 0x80. The constants are at global scope, outside
// platform::input, so code can use them unqualified as with the DirectInput header.
constexpr unsigned char DIK_ESCAPE       = 0x01;
// The digits 1 to 9 are the digit plus one, so the 5 key is 0x06.
constexpr unsigned char DIK_1            = 0x02;
constexpr unsigned char DIK_2            = 0x03;
constexpr unsigned char DIK_3            = 0x04;
constexpr unsigned char DIK_4            = 0x05;
constexpr unsigned char DIK_5            = 0x06;
constexpr unsigned char DIK_6            = 0x07;
constexpr unsigned char DIK_7            = 0x08;
constexpr unsigned char DIK_8            = 0x09;
constexpr unsigned char DIK_9            = 0x0A;
// Zero follows nine, as on the keyboard, so the digit-plus-one rule does not hold for it: that
// would give 0x01, which is ESCAPE.
constexpr unsigned char DIK_0            = 0x0B;
constexpr unsigned char DIK_MINUS        = 0x0C;
constexpr unsigned char DIK_EQUALS       = 0x0D;
constexpr unsigned char DIK_BACK         = 0x0E;
constexpr unsigned char DIK_TAB          = 0x0F;
// Letters run along the keyboard rows: Q to P here, A to L from 0x1E and Z to M from 0x2C.
constexpr unsigned char DIK_Q            = 0x10;
constexpr unsigned char DIK_W            = 0x11;
constexpr unsigned char DIK_E            = 0x12;
constexpr unsigned char DIK_R            = 0x13;
constexpr unsigned char DIK_T            = 0x14;
constexpr unsigned char DIK_Y            = 0x15;
constexpr unsigned char DIK_U            = 0x16;
constexpr unsigned char DIK_I            = 0x17;
constexpr unsigned char DIK_O            = 0x18;
constexpr unsigned char DIK_P            = 0x19;
constexpr unsigned char DIK_LBRACKET     = 0x1A;
constexpr unsigned char DIK_RBRACKET     = 0x1B;
constexpr unsigned char DIK_RETURN       = 0x1C;
constexpr unsigned char DIK_LCONTROL     = 0x1D;
constexpr unsigned char DIK_A            = 0x1E;
constexpr unsigned char DIK_S            = 0x1F;
constexpr unsigned char DIK_D            = 0x20;
constexpr unsigned char DIK_F            = 0x21;
constexpr unsigned char DIK_G            = 0x22;
constexpr unsigned char DIK_H            = 0x23;
constexpr unsigned char DIK_J            = 0x24;
constexpr unsigned char DIK_K            = 0x25;
constexpr unsigned char DIK_L            = 0x26;
constexpr unsigned char DIK_SEMICOLON    = 0x27;
constexpr unsigned char DIK_APOSTROPHE   = 0x28;
constexpr unsigned char DIK_GRAVE        = 0x29;
constexpr unsigned char DIK_LSHIFT       = 0x2A;
constexpr unsigned char DIK_BACKSLASH    = 0x2B;
constexpr unsigned char DIK_Z            = 0x2C;
constexpr unsigned char DIK_X            = 0x2D;
constexpr unsigned char DIK_C            = 0x2E;
constexpr unsigned char DIK_V            = 0x2F;
constexpr unsigned char DIK_B            = 0x30;
constexpr unsigned char DIK_N            = 0x31;
constexpr unsigned char DIK_M            = 0x32;
constexpr unsigned char DIK_COMMA        = 0x33;
constexpr unsigned char DIK_PERIOD       = 0x34;
constexpr unsigned char DIK_SLASH        = 0x35;
constexpr unsigned char DIK_RSHIFT       = 0x36;
// The keypad star; the main row's star is Shift with DIK_8.
constexpr unsigned char DIK_MULTIPLY     = 0x37;
// Menu is the Windows name for Alt, so this is left Alt and DIK_RMENU is right Alt.
constexpr unsigned char DIK_LMENU        = 0x38;
constexpr unsigned char DIK_SPACE        = 0x39;
constexpr unsigned char DIK_CAPITAL      = 0x3A;
// F1 to F10 are consecutive, ending at 0x44. F11 and F12 are apart at 0x57 and 0x58, so F1 plus an
// offset works only up to F10.
constexpr unsigned char DIK_F1           = 0x3B;
constexpr unsigned char DIK_F2           = 0x3C;
constexpr unsigned char DIK_F3           = 0x3D;
constexpr unsigned char DIK_F4           = 0x3E;
constexpr unsigned char DIK_F5           = 0x3F;
constexpr unsigned char DIK_F6           = 0x40;
constexpr unsigned char DIK_F7           = 0x41;
constexpr unsigned char DIK_F8           = 0x42;
constexpr unsigned char DIK_F9           = 0x43;
constexpr unsigned char DIK_F10          = 0x44;
constexpr unsigned char DIK_NUMLOCK      = 0x45;
constexpr unsigned char DIK_SCROLL       = 0x46;
// The keypad is numbered by rows from the top, with minus and plus closing the first two rows. The
// digits are therefore not in numeric order: 7 is 0x47, but 1 is 0x4F.
constexpr unsigned char DIK_NUMPAD7      = 0x47;
constexpr unsigned char DIK_NUMPAD8      = 0x48;
constexpr unsigned char DIK_NUMPAD9      = 0x49;
constexpr unsigned char DIK_SUBTRACT     = 0x4A;
constexpr unsigned char DIK_NUMPAD4      = 0x4B;
constexpr unsigned char DIK_NUMPAD5      = 0x4C;
constexpr unsigned char DIK_NUMPAD6      = 0x4D;
constexpr unsigned char DIK_ADD          = 0x4E;
constexpr unsigned char DIK_NUMPAD1      = 0x4F;
constexpr unsigned char DIK_NUMPAD2      = 0x50;
constexpr unsigned char DIK_NUMPAD3      = 0x51;
constexpr unsigned char DIK_NUMPAD0      = 0x52;
constexpr unsigned char DIK_DECIMAL      = 0x53;
constexpr unsigned char DIK_F11          = 0x57;
constexpr unsigned char DIK_F12          = 0x58;
// The first of the codes with the high bit set: 0x1C for RETURN plus 0x80 gives 0x9C, which keeps
// the two Enter keys apart.
constexpr unsigned char DIK_NUMPADENTER  = 0x9C;
constexpr unsigned char DIK_RCONTROL     = 0x9D;
// The code of SLASH, 0x35, plus 0x80.
constexpr unsigned char DIK_DIVIDE       = 0xB5;
constexpr unsigned char DIK_RMENU        = 0xB8;
// The navigation keys pair with the keypad keys that share their low code: HOME is NUMPAD7, 0x47,
// plus 0x80.
constexpr unsigned char DIK_HOME         = 0xC7;
constexpr unsigned char DIK_UP           = 0xC8;
constexpr unsigned char DIK_PRIOR        = 0xC9;
// 0xCA is skipped, since its low code 0x4A is the keypad minus, which has no navigation twin.
constexpr unsigned char DIK_LEFT         = 0xCB;
constexpr unsigned char DIK_RIGHT        = 0xCD;
constexpr unsigned char DIK_END          = 0xCF;
constexpr unsigned char DIK_DOWN         = 0xD0;
constexpr unsigned char DIK_NEXT         = 0xD1;
constexpr unsigned char DIK_INSERT       = 0xD2;
constexpr unsigned char DIK_DELETE       = 0xD3;
constexpr unsigned char DIK_LWIN         = 0xDB;
constexpr unsigned char DIK_RWIN         = 0xDC;
// The highest code here, 221, so every constant is a valid index into the 256-byte key state.
constexpr unsigned char DIK_APPS         = 0xDD;

namespace platform::input {

// "F1", "LMENU", "NUMPAD0" (the name without DIK_, any case) or "0xNN" to its code.
std::optional<unsigned char> DikFromName(std::string_view name);

// SDL_Scancode value to DIK code; 0 for a key the tutor's keyboard does not have.
unsigned char DikFromSdlScancode(int scancode);

}  // namespace platform::input
