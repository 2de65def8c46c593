/*
 * Turns the bytes of a .x file, text or binary, into a Document of templates and data objects.
 * ParseDocument checks the header, then runs a Parser that pulls tokens from a Lexer, which hides
 * the encoding. Templates drive the reading: an object's values are read in the order its template
 * declares them, so a template must be known before its first use. The first error ends the parse
 * and is the one returned. Names are indexed later, at the first FindByName.
 */
#include "platform/xfile/x_document.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <functional>

#include "platform/xfile/x_errors.h"
#include "platform/xfile/x_tokens.h"

namespace xfile {
namespace {

// Four fields of 4 bytes: signature, version, format and float size. Tokens start right after
// them.
constexpr size_t   kHeaderSize      = 16;
constexpr int      kMaxMemberDepth  = 16;   // templates used as member types
// Checked after each dimension, so the next multiplication cannot overflow: 2^28 times a 32-bit
// size is at most 2^60.
constexpr uint64_t kMaxArrayElements = 1u << 28;

enum class Tok : uint8_t {
  End, Name, String, Integer, Float, Guid, OBrace, CBrace, OParen, CParen, OBracket, CBracket,
  OAngle, CAngle, Dot, Comma, Semicolon, Template, Array, Prim
};

// Only the field that belongs to kind has meaning; the others keep their defaults.
struct Token {
  Tok         kind = Tok::End;
  std::string text;     // Name, String
  int64_t     i = 0;    // Integer
  double      f = 0;    // Float
  GUID        guid{};   // Guid
  xfile::Prim prim = xfile::Prim::None;
};

// Takes the text without angle brackets or spaces, and writes g only on success.
bool ParseGuidText(std::string_view s, GUID& g) {
  // Exactly 32 hex digits in the form 8-4-4-4-12: a dash anywhere else would leave too few.
  if (s.size() != 36) return false;
  std::string hex;
  for (size_t k = 0; k < s.size(); ++k) {
    const bool dashHere = k == 8 || k == 13 || k == 18 || k == 23;
    if (dashHere) {
      if (s[k] != '-') return false;
    } else {
      if (!std::isxdigit(static_cast<unsigned char>(s[k]))) return false;
      hex += s[k];
    }
  }
  // Offsets count hex digits with the dashes removed. For 00112233-4455-6677-8899-AABBCCDDEEFF,
  // part(8, 4) is 0x4455 and Data4 starts with 0x88, 0x99, 0xAA.
  auto part = [&](size_t at, size_t n) {
    uint64_t v = 0;
    std::from_chars(hex.data() + at, hex.data() + at + n, v, 16);
    return v;
  };
  g.Data1 = static_cast<DWORD>(part(0, 8));
  g.Data2 = static_cast<WORD>(part(8, 4));
  g.Data3 = static_cast<WORD>(part(12, 4));
  for (size_t k = 0; k < 8; ++k) g.Data4[k] = static_cast<BYTE>(part(16 + 2 * k, 2));
  return true;
}

// Matches case exactly, unlike template names, which are looked up in lower case. On a miss p is
// left as it was, and the word becomes an ordinary name.
bool KeywordPrim(std::string_view w, xfile::Prim& p) {
  static const struct { std::string_view word; xfile::Prim prim; } kWords[] = {
      {"WORD", Prim::Word},     {"DWORD", Prim::Dword},   {"FLOAT", Prim::Float},
      {"DOUBLE", Prim::Double}, {"CHAR", Prim::Char},     {"UCHAR", Prim::Uchar},
      {"BYTE", Prim::Byte},     {"STRING", Prim::String}, {"CSTRING", Prim::String},
      {"LPSTR", Prim::String},  {"UNICODE", Prim::String}, {"SWORD", Prim::Sword},
      {"SDWORD", Prim::Sdword}, {"ULONG", Prim::Dword},
  };
  for (const auto& k : kWords)
    if (k.word == w) { p = k.prim; return true; }
  return false;
}

// One lexer for both encodings; binary integer and float lists are handed out one element
// at a time so that no count read from the file sizes an allocation.
class Lexer {
 public:
  // Needs at least kHeaderSize bytes, which CheckHeader ensures; with fewer, Left() would wrap
  // round to a huge number.
  Lexer(std::span<const uint8_t> bytes, bool binary, int floatBytes)
      : b_(bytes), pos_(kHeaderSize), binary_(binary), floatBytes_(floatBytes) {}

  // The reference is to peek_ itself, so use it before the next call to Next(), which moves the
  // token out.
  const Token& Peek() {
    if (!havePeek_) { havePeek_ = true; Read(peek_); }
    return peek_;
  }
  // Counts every token taken, including End. ParseMembers compares the count to see whether an
  // element read anything.
  Token Next() {
    Peek();
    havePeek_ = false;
    ++consumed_;
    return std::move(peek_);
  }
  uint64_t Consumed() const { return consumed_; }
  const Status& Error() const { return error_; }
  bool Failed() const { return !error_.ok(); }
  size_t Offset() const { return pos_; }

 private:
  // Keeps the first error with the offset where it arose, then jumps to the end of the input. From
  // there Read() yields only End, so the parser's loops stop.
  void Fail(int32_t code, std::string msg, Token& t) {
    if (error_.ok()) error_ = {code, msg + " at byte " + std::to_string(pos_)};
    t = Token{};
    pos_ = b_.size();
  }
  size_t Left() const { return b_.size() - pos_; }
  bool U16(uint16_t& v) {
    if (Left() < 2) return false;
    v = uint16_t(b_[pos_] | (b_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  // Values are little-endian: bytes 10 01 00 00 give 0x110. On short input neither v nor pos_
  // changes.
  bool U32(uint32_t& v) {
    if (Left() < 4) return false;
    v = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 |
        uint32_t(b_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }

  void Read(Token& t) {
    t = Token{};
    if (Failed()) return;
    if (binary_) ReadBinary(t); else ReadText(t);
  }

  void ReadBinary(Token& t) {
    // Elements of an open list come before any new token code. Their bytes were checked when the
    // list was opened, so the results of U32 need no test here.
    if (listLeft_ > 0) {
      --listLeft_;
      if (listIsFloat_) {
        t.kind = Tok::Float;
        if (floatBytes_ == 8) {
          uint32_t lo = 0, hi = 0;
          // The low half is stored first; the two statements fix the reading order.
          U32(lo); U32(hi);
          uint64_t bits = uint64_t(hi) << 32 | lo;
          double d; std::memcpy(&d, &bits, 8);
          t.f = d;
        } else {
          uint32_t bits = 0;
          U32(bits);
          float f; std::memcpy(&f, &bits, 4);
          t.f = f;
        }
      } else {
        uint32_t v = 0;
        U32(v);
        t.kind = Tok::Integer;
        t.i = v;
      }
      return;
    }
    // Input may end only between tokens; a single leftover byte is a truncated token.
    if (Left() == 0) { t.kind = Tok::End; return; }
    uint16_t code = 0;
    if (!U16(code)) return Fail(kErrBadFile, "truncated token", t);
    uint32_t n = 0;
    switch (code) {
      case kTokName:
      case kTokString: {
        // The length is compared with the bytes left before assign(), so a false length cannot
        // cause a large allocation.
        if (!U32(n) || n > Left()) return Fail(kErrBadFile, "truncated name or string", t);
        t.kind = code == kTokName ? Tok::Name : Tok::String;
        t.text.assign(reinterpret_cast<const char*>(b_.data() + pos_), n);
        pos_ += n;
        if (code == kTokString) {
          // The terminator is a comma or semicolon token, 16 or 32 bits wide; token codes
          // are never 0, so two zero bytes after it can only be the upper half.
          uint16_t term = 0;
          if (!U16(term) || (term != kTokSemicolon && term != kTokComma))
            return Fail(kErrBadFile, "string without terminator", t);
          if (Left() >= 2 && b_[pos_] == 0 && b_[pos_ + 1] == 0) pos_ += 2;
        }
        return;
      }
      case kTokInteger:
        if (!U32(n)) return Fail(kErrBadFile, "truncated integer", t);
        t.kind = Tok::Integer;
        t.i = n;
        return;
      case kTokGuid: {
        // One check covers all four GUID fields, so the reads below cannot run short. The first
        // three are little-endian numbers; the last 8 bytes are copied in file order.
        if (Left() < 16) return Fail(kErrBadFile, "truncated GUID", t);
        U32(t.guid.Data1);
        U16(t.guid.Data2);
        U16(t.guid.Data3);
        std::memcpy(t.guid.Data4, b_.data() + pos_, 8);
        pos_ += 8;
        t.kind = Tok::Guid;
        return;
      }
      case kTokIntegerList:
      case kTokFloatList: {
        size_t elem = code == kTokFloatList ? size_t(floatBytes_) : 4;
        // Multiplied in 64 bits: 0x20000000 elements of 8 bytes would come to 0 in 32 bits and
        // pass the check.
        if (!U32(n) || uint64_t(n) * elem > Left()) return Fail(kErrBadFile, "truncated list", t);
        listLeft_ = n;
        listIsFloat_ = code == kTokFloatList;
        // An empty list is no value at all: go on to the next token.
        return ReadBinary(t);
      }
      case kTokOBrace:    t.kind = Tok::OBrace; return;
      case kTokCBrace:    t.kind = Tok::CBrace; return;
      case kTokOParen:    t.kind = Tok::OParen; return;
      case kTokCParen:    t.kind = Tok::CParen; return;
      case kTokOBracket:  t.kind = Tok::OBracket; return;
      case kTokCBracket:  t.kind = Tok::CBracket; return;
      case kTokOAngle:    t.kind = Tok::OAngle; return;
      case kTokCAngle:    t.kind = Tok::CAngle; return;
      case kTokDot:       t.kind = Tok::Dot; return;
      case kTokComma:     t.kind = Tok::Comma; return;
      case kTokSemicolon: t.kind = Tok::Semicolon; return;
      case kTokTemplate:  t.kind = Tok::Template; return;
      case kTokArray:     t.kind = Tok::Array; return;
      case kTokWord:   t.kind = Tok::Prim; t.prim = Prim::Word; return;
      case kTokDword:  t.kind = Tok::Prim; t.prim = Prim::Dword; return;
      // This is the type word in a template. Binary float values arrive through kTokFloatList and
      // have kind Tok::Float.
      case kTokFloat:  t.kind = Tok::Prim; t.prim = Prim::Float; return;
      case kTokDouble: t.kind = Tok::Prim; t.prim = Prim::Double; return;
      case kTokChar:   t.kind = Tok::Prim; t.prim = Prim::Char; return;
      case kTokUchar:  t.kind = Tok::Prim; t.prim = Prim::Uchar; return;
      case kTokSword:  t.kind = Tok::Prim; t.prim = Prim::Sword; return;
      case kTokSdword: t.kind = Tok::Prim; t.prim = Prim::Sdword; return;
      case kTokLpstr:
      case kTokUnicode:
      case kTokCstring: t.kind = Tok::Prim; t.prim = Prim::String; return;
      default:
        return Fail(kErrBadFile, "unknown token " + std::to_string(code), t);
    }
  }

  // Skips white space and comments, which run from # or // to the end of the line, then reads one
  // token chosen by its first character.
  void ReadText(Token& t) {
    for (;;) {
      while (Left() && std::isspace(b_[pos_])) ++pos_;
      if (!Left()) { t.kind = Tok::End; return; }
      char c = char(b_[pos_]);
      if (c == '#' || (c == '/' && Left() >= 2 && b_[pos_ + 1] == '/')) {
        while (Left() && b_[pos_] != '\n') ++pos_;
        continue;
      }
      break;
    }
    char c = char(b_[pos_]);
    // A dash may stand inside a name but not start one: Box-1 is a single name, while -1 is a
    // number.
    auto isIdent = [](char ch) {
      return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
    };
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = pos_;
      while (Left() && isIdent(char(b_[pos_]))) ++pos_;
      std::string_view w(reinterpret_cast<const char*>(b_.data() + start), pos_ - start);
      if (w == "template") { t.kind = Tok::Template; return; }
      if (w == "array") { t.kind = Tok::Array; return; }
      if (KeywordPrim(w, t.prim)) { t.kind = Tok::Prim; return; }
      t.kind = Tok::Name;
      t.text = w;
      return;
    }
    // A dot starts a number only before a digit: .5 is a float, while the ... of an open template
    // gives three Dot tokens.
    bool dotNumber = c == '.' && Left() >= 2 && std::isdigit(b_[pos_ + 1]);
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || dotNumber) {
      size_t start = pos_;
      ++pos_;
      bool isFloat = c == '.';
      // Gathers digits, dots and exponents loosely and leaves the judging to from_chars. A sign
      // continues the number only right after e or E, so 1e-3 is one token but 1-2 is 1 followed
      // by -2.
      while (Left()) {
        char d = char(b_[pos_]);
        if (std::isdigit(static_cast<unsigned char>(d))) { ++pos_; continue; }
        if (d == '.' || d == 'e' || d == 'E') {
          isFloat = true;
          ++pos_;
          if ((d == 'e' || d == 'E') && Left() && (b_[pos_] == '-' || b_[pos_] == '+')) ++pos_;
          continue;
        }
        break;
      }
      const char* first = reinterpret_cast<const char*>(b_.data() + start);
      const char* last = reinterpret_cast<const char*>(b_.data() + pos_);
      // from_chars accepts a leading minus but no plus.
      if (*first == '+') ++first;
      std::from_chars_result r;
      if (isFloat) {
        t.kind = Tok::Float;
        r = std::from_chars(first, last, t.f);
      } else {
        t.kind = Tok::Integer;
        r = std::from_chars(first, last, t.i);
      }
      // The whole run must convert: 1.2.3 is gathered as one run, but conversion stops after 1.2,
      // so it is refused. A lone sign and an integer beyond 64 bits fail here too.
      if (r.ec != std::errc() || r.ptr != last) return Fail(kErrParseError, "bad number", t);
      return;
    }
    ++pos_;
    switch (c) {
      // There are no escapes: a backslash is ordinary text, and the string runs to the next quote,
      // across line breaks if need be.
      case '"': {
        size_t start = pos_;
        while (Left() && b_[pos_] != '"') ++pos_;
        if (!Left()) return Fail(kErrParseError, "unterminated string", t);
        t.kind = Tok::String;
        t.text.assign(reinterpret_cast<const char*>(b_.data() + start), pos_ - start);
        ++pos_;
        return;
      }
      case '<': {
        // Looks at most 64 characters ahead for the '>', enough for the 36 of a GUID plus some
        // spaces, which are dropped below.
        size_t start = pos_;
        while (Left() && b_[pos_] != '>' && pos_ - start < 64) ++pos_;
        if (!Left() || b_[pos_] != '>') return Fail(kErrParseError, "unterminated GUID", t);
        std::string s;
        for (size_t k = start; k < pos_; ++k)
          if (!std::isspace(b_[k])) s += char(b_[k]);
        ++pos_;
        if (!ParseGuidText(s, t.guid)) return Fail(kErrParseError, "bad GUID", t);
        t.kind = Tok::Guid;
        return;
      }
      case '{': t.kind = Tok::OBrace; return;
      case '}': t.kind = Tok::CBrace; return;
      case '(': t.kind = Tok::OParen; return;
      case ')': t.kind = Tok::CParen; return;
      case '[': t.kind = Tok::OBracket; return;
      case ']': t.kind = Tok::CBracket; return;
      case '.': t.kind = Tok::Dot; return;
      case ',': t.kind = Tok::Comma; return;
      case ';': t.kind = Tok::Semicolon; return;
      default:
        // Steps back so that the reported offset is that of the character itself.
        --pos_;
        return Fail(kErrParseError, std::string("unexpected character '") + c + "'", t);
    }
  }

  // A borrowed view: the caller's bytes must outlive the lexer.
  std::span<const uint8_t> b_;
  // Never passes the end of b_. After a Peek() it already stands behind the peeked token, so
  // parser messages say "near byte".
  size_t   pos_;
  bool     binary_;
  int      floatBytes_;
  // Elements of the current binary list not yet handed out.
  uint32_t listLeft_ = 0;
  bool     listIsFloat_ = false;
  Token    peek_;
  bool     havePeek_ = false;
  uint64_t consumed_ = 0;
  Status   error_;
};

// Recursive descent over the lexer's tokens. Methods report failure by false or null after storing
// the reason in error_, and callers pass that straight up.
class Parser {
 public:
  Parser(Lexer& lex, Document& doc) : lex_(lex), doc_(doc) {}

  Status Run() {
    for (;;) {
      const Token& t = lex_.Peek();
      // Must come before the End test, since a failed lexer also yields End and broken input would
      // pass for a complete file.
      if (lex_.Failed()) return lex_.Error();
      if (t.kind == Tok::End) return {};
      if (t.kind == Tok::Template) {
        if (!ParseTemplate()) return error_;
      } else if (t.kind == Tok::Name) {
        auto obj = ParseObject(0);
        if (!obj) return error_;
        doc_.objects.push_back(std::move(obj));
      } else if (t.kind == Tok::Comma || t.kind == Tok::Semicolon) {
        lex_.Next();
      } else {
        return Fail(kErrParseError, "expected a template or a data object");
      }
    }
  }

 private:
  // A lexer failure reaches the parser as an unexpected End, so the lexer's own error is preferred
  // as the real cause. Later calls do not replace the first.
  Status Fail(int32_t code, std::string msg) {
    if (error_.ok()) {
      error_ = lex_.Failed() ? lex_.Error()
                             : Status{code, msg + " near byte " + std::to_string(lex_.Offset())};
    }
    return error_;
  }
  bool Expect(Tok kind, const char* what, Token* out = nullptr) {
    Token t = lex_.Next();
    if (t.kind != kind) {
      Fail(kErrParseError, std::string("expected ") + what);
      return false;
    }
    if (out) *out = std::move(t);
    return true;
  }

  // Reads a name, a GUID and the members, and adds the template only after its closing brace. A
  // member type must therefore already be known, so a template cannot contain itself.
  bool ParseTemplate() {
    lex_.Next();  // template
    Token name, guid;
    if (!Expect(Tok::Name, "template name", &name) || !Expect(Tok::OBrace, "'{'") ||
        !Expect(Tok::Guid, "template GUID", &guid))
      return false;
    Template tpl;
    tpl.name = name.text;
    tpl.guid = guid.guid;
    for (;;) {
      Token t = lex_.Next();
      if (t.kind == Tok::CBrace) break;
      if (t.kind == Tok::OBracket) {
        // Restrictions: "[...]" or "[Name <guid>, ...]"; which children are allowed is not
        // enforced, nested objects are read by their own templates.
        for (int guard = 0;; ++guard) {
          Token r = lex_.Next();
          if (r.kind == Tok::CBracket) break;
          if (r.kind == Tok::End || guard > 4096) {
            Fail(kErrParseError, "unterminated template restriction");
            return false;
          }
        }
        continue;
      }
      Member m;
      bool isArray = false;
      if (t.kind == Tok::Array) { isArray = true; t = lex_.Next(); }
      if (t.kind == Tok::Prim) {
        m.prim = t.prim;
      } else if (t.kind == Tok::Name) {
        m.type = doc_.templates.Find(t.text);
        if (!m.type) { Fail(kErrNoTemplate, "unknown member type " + t.text); return false; }
      } else {
        Fail(kErrParseError, "expected a member type");
        return false;
      }
      if (lex_.Peek().kind == Tok::Name) m.name = lex_.Next().text;
      while (lex_.Peek().kind == Tok::OBracket) {
        lex_.Next();
        Token d = lex_.Next();
        Dim dim;
        // The upper bound also guarantees that the size fits in the 32 bits of dim.fixed.
        if (d.kind == Tok::Integer && d.i >= 0 && d.i <= int64_t(kMaxArrayElements)) {
          dim.fixed = uint32_t(d.i);
        } else if (d.kind == Tok::Name) {
          // A named size refers to a single integer member declared earlier, whose value is then
          // known when the array is read. In { DWORD n; array FLOAT v[n]; } the size of v gets
          // memberIndex 0.
          for (size_t k = 0; k < tpl.members.size(); ++k) {
            const Member& e = tpl.members[k];
            bool integer = e.prim == Prim::Word || e.prim == Prim::Dword || e.prim == Prim::Sword ||
                           e.prim == Prim::Sdword || e.prim == Prim::Uchar || e.prim == Prim::Byte ||
                           e.prim == Prim::Char;
            if (e.name == d.text && e.dims.empty() && integer) dim.memberIndex = int(k);
          }
          if (dim.memberIndex < 0) {
            Fail(kErrBadArraySize, "array size names no earlier integer member: " + d.text);
            return false;
          }
        } else {
          Fail(kErrBadArraySize, "bad array size");
          return false;
        }
        if (!Expect(Tok::CBracket, "']'")) return false;
        m.dims.push_back(dim);
      }
      // The array keyword and at least one size must come together; either without the other is
      // refused.
      if (isArray != !m.dims.empty()) { Fail(kErrParseError, "array member without size"); return false; }
      if (!Expect(Tok::Semicolon, "';' after member")) return false;
      tpl.members.push_back(std::move(m));
    }
    // If the name is already known, the earlier definition stays, so a file may declare registered
    // templates again.
    doc_.templates.Add(std::move(tpl));
    return true;
  }

  std::unique_ptr<DataObject> ParseObject(int depth) {
    pending_ = lex_.Next();
    return ParseNested(depth);
  }

  // An object whose template name has already been read into pending_.
  std::unique_ptr<DataObject> ParseNested(int depth) {
    // ParseNested and ParseRest call each other for each level of children, so this limit bounds
    // the stack that a file can use.
    if (depth > kMaxObjectDepth) { Fail(kErrBadObject, "objects nested too deeply"); return nullptr; }
    Token tname = std::move(pending_);
    const Template* tpl = doc_.templates.Find(tname.text);
    if (!tpl) { Fail(kErrNoTemplate, "no template named " + tname.text); return nullptr; }
    auto obj = std::make_unique<DataObject>();
    obj->tmpl = tpl;
    if (lex_.Peek().kind == Tok::Name) obj->name = lex_.Next().text;
    // A GUID after the object name is accepted but not stored.
    if (lex_.Peek().kind == Tok::Guid) lex_.Next();
    if (!Expect(Tok::OBrace, "'{' after object name")) return nullptr;
    // Members come first because the template alone tells where they end; what follows up to the
    // closing brace is children.
    if (!ParseMembers(*tpl, *obj, 0)) return nullptr;
    return ParseRest(std::move(obj), depth);
  }

  std::unique_ptr<DataObject> ParseRest(std::unique_ptr<DataObject> obj, int depth) {
    for (;;) {
      Token t = lex_.Next();
      switch (t.kind) {
        case Tok::Comma:
        case Tok::Semicolon:
          continue;
        case Tok::CBrace:
          return obj;
        case Tok::Name: {
          // The name just taken is the child's template name. It goes through pending_ because the
          // lexer cannot take a token back.
          pending_ = std::move(t);
          auto child = ParseNested(depth + 1);
          if (!child) return nullptr;
          obj->children.push_back(Child{std::move(child), {}});
          continue;
        }
        // A reference in braces is stored by name and not looked up here, so it may name an object
        // that comes later. One given only by GUID is read but adds no child.
        case Tok::OBrace: {
          Token r = lex_.Next();
          Child c;
          if (r.kind == Tok::Name) {
            c.reference = r.text;
            if (lex_.Peek().kind == Tok::Guid) lex_.Next();
          } else if (r.kind != Tok::Guid) {
            Fail(kErrBadDataReference, "bad reference");
            return nullptr;
          }
          if (!Expect(Tok::CBrace, "'}' after reference")) return nullptr;
          if (!c.reference.empty()) obj->children.push_back(std::move(c));
          continue;
        }
        default:
          Fail(kErrParseError, "expected a nested object, a reference or '}'");
          return nullptr;
      }
    }
  }

  // Appends the members' values to obj in declared order, with nested templates flattened into the
  // same list. A count of 2 followed by an array of two x, y, z vectors gives 7 values.
  bool ParseMembers(const Template& tpl, DataObject& obj, int depth) {
    if (depth > kMaxMemberDepth) { Fail(kErrBadObject, "templates nested too deeply"); return false; }
    // Belongs to this call alone, since a memberIndex refers to members of the same template.
    std::vector<int64_t> scalars(tpl.members.size(), 0);
    for (size_t mi = 0; mi < tpl.members.size(); ++mi) {
      const Member& m = tpl.members[mi];
      uint64_t count = 1;
      for (const Dim& d : m.dims) {
        // A negative size turns into a huge unsigned number and is refused by the limit below. A
        // size of 0 is valid and reads no elements.
        uint64_t n = d.memberIndex >= 0 ? uint64_t(scalars[size_t(d.memberIndex)]) : d.fixed;
        count *= n;
        if (count > kMaxArrayElements) { Fail(kErrBadArraySize, "array too large"); return false; }
      }
      for (uint64_t k = 0; k < count; ++k) {
        uint64_t before = lex_.Consumed();
        if (m.prim != Prim::None) {
          int64_t iv = 0;
          if (!ReadValue(m.prim, obj, &iv)) return false;
          if (m.dims.empty()) scalars[mi] = iv;
        } else if (!ParseMembers(*m.type, obj, depth + 1)) {
          return false;
        }
        // Elements that read nothing would let a huge count spin without input.
        if (lex_.Consumed() == before) { Fail(kErrBadArraySize, "array of empty elements"); return false; }
      }
    }
    return true;
  }

  bool ReadValue(Prim prim, DataObject& obj, int64_t* intOut) {
    Token t = lex_.Next();
    while (t.kind == Tok::Comma || t.kind == Tok::Semicolon) t = lex_.Next();
    Value v;
    if (prim == Prim::String) {
      if (t.kind != Tok::String) { Fail(kErrParseError, "expected a string"); return false; }
      v.kind = Value::Kind::String;
      // The value holds an index into obj.strings, not the text itself.
      v.str = uint32_t(obj.strings.size());
      obj.strings.push_back(std::move(t.text));
      obj.values.push_back(v);
      return true;
    }
    double num;
    // Integer and float tokens are interchangeable where the value allows: 1 is accepted for a
    // FLOAT, and 3.0 but not 3.5 for a DWORD.
    if (t.kind == Tok::Integer) num = double(t.i);
    else if (t.kind == Tok::Float) num = t.f;
    else { Fail(kErrParseError, "expected a number"); return false; }
    if (prim == Prim::Float || prim == Prim::Double) {
      v.kind = Value::Kind::Float;
      v.num = num;
      obj.values.push_back(v);
      return true;
    }
    double lo = 0, hi = 0;
    switch (prim) {
      case Prim::Word:   lo = 0; hi = 65535; break;
      case Prim::Dword:  lo = 0; hi = 4294967295.0; break;
      case Prim::Sword:  lo = -32768; hi = 32767; break;
      case Prim::Sdword: lo = -2147483648.0; hi = 2147483647.0; break;
      case Prim::Char:   lo = -128; hi = 127; break;
      // The unsigned byte types, Uchar and Byte.
      default:           lo = 0; hi = 255; break;
    }
    // Written as a negated range test so that NaN, for which every comparison is false, is refused
    // too.
    if (!(num >= lo && num <= hi) || std::floor(num) != num) {
      Fail(kErrBadValue, "integer member out of range");
      return false;
    }
    v.kind = Value::Kind::Int;
    // A double holds integers exactly up to 2^53, far beyond the largest range above.
    v.num = num;
    obj.values.push_back(v);
    *intOut = int64_t(num);
    return true;
  }

  Lexer&    lex_;
  Document& doc_;
  // A template name already taken from the lexer, on its way to ParseNested, which moves it out
  // before it reads further.
  Token     pending_;
  Status    error_;
};

// Accepts for example "xof 0302txt 0032": major version 03, any two digits as minor version, text,
// 32-bit floats. The float size matters only to the binary reader.
Status CheckHeader(std::span<const uint8_t> bytes, bool& binary, int& floatBytes) {
  if (bytes.size() < kHeaderSize) return {kErrBadFileType, "shorter than the header"};
  std::string_view h(reinterpret_cast<const char*>(bytes.data()), kHeaderSize);
  if (h.substr(0, 4) != "xof ") return {kErrBadFileType, "no \"xof \" signature"};
  if (h.substr(4, 2) != "03" || !std::isdigit(uint8_t(h[6])) || !std::isdigit(uint8_t(h[7])))
    return {kErrBadFileVersion, "unsupported version"};
  std::string_view fmt = h.substr(8, 4);
  if (fmt == "txt ") binary = false;
  else if (fmt == "bin ") binary = true;
  else if (fmt == "tzip" || fmt == "bzip") return {kErrBadFileCompression, "compressed file"};
  else return {kErrBadFileType, "unknown format"};
  std::string_view fs = h.substr(12, 4);
  if (fs == "0032") floatBytes = 4;
  else if (fs == "0064") floatBytes = 8;
  else return {kErrBadFileFloatSize, "unsupported float size"};
  return {};
}

// Lists an object before its children. The entries are views of the objects' own names, and
// references are skipped because they hold no object.
void CollectNames(const DataObject& o, std::vector<std::pair<std::string_view, const DataObject*>>& out,
                  int depth) {
  if (depth > kMaxObjectDepth) return;
  if (!o.name.empty()) out.emplace_back(o.name, &o);
  for (const Child& c : o.children)
    if (c.object) CollectNames(*c.object, out, depth + 1);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// A map needs only a consistent order, so comparing raw bytes will do; it is not the numeric order
// of the fields.
bool TemplateSet::GuidLess::operator()(const GUID& a, const GUID& b) const {
  return std::memcmp(&a, &b, sizeof(GUID)) < 0;
}

const Template* TemplateSet::Find(std::string_view name) const {
  auto it = byName_.find(Lower(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

// Returns the kept template, the earlier one if the name is known, or null if only the GUID is.
const Template* TemplateSet::Add(Template t) {
  std::string key = Lower(t.name);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second.get();
  if (byGuid_.count(t.guid)) return nullptr;  // a known GUID under a new name: not taken
  // Copies of the set share the template, so the plain pointers in objects and members stay valid
  // while any set holding it lives.
  auto kept = std::make_shared<const Template>(std::move(t));
  byGuid_.emplace(kept->guid, kept);
  byName_.emplace(std::move(key), kept);
  return kept.get();
}

// Parses into a temporary document that starts from this set, and takes over the result only on
// success. A bad image therefore leaves the set as it was, and any data objects in a good one are
// dropped.
Status TemplateSet::Register(std::span<const uint8_t> bytes) {
  Document doc;
  Status s = ParseDocument(bytes, *this, doc);
  if (s.ok()) *this = doc.templates;
  return s;
}

// The first call builds a sorted index, later ones only search it. Objects must not be added or
// renamed afterwards: the index is not rebuilt, and it views their names.
const DataObject* Document::FindByName(std::string_view name) const {
  if (!indexed_) {
    indexed_ = true;
    names_.clear();
    for (const auto& o : objects) CollectNames(*o, names_, 0);
    // Stable: of equal names the first in depth-first order stays first.
    std::stable_sort(names_.begin(), names_.end(), [this](const auto& a, const auto& b) {
      ++nameCompares_;
      return a.first < b.first;
    });
  }
  auto it = std::lower_bound(names_.begin(), names_.end(), name, [this](const auto& e, std::string_view n) {
    ++nameCompares_;
    return e.first < n;
  });
  // lower_bound finds the first entry not less than name, which may be a different name. The match
  // is exact, including case.
  if (it == names_.end() || it->first != name) return nullptr;
  return it->second;
}

// Clears out before reading base, so base must not be the template set inside out.
Status ParseDocument(std::span<const uint8_t> bytes, const TemplateSet& base, Document& out) {
  out = Document{};
  out.templates = base;
  bool binary = false;
  int floatBytes = 4;
  Status s = CheckHeader(bytes, binary, floatBytes);
  if (!s.ok()) return s;
  Lexer lex(bytes, binary, floatBytes);
  Parser p(lex, out);
  s = p.Run();
  // A failed parse leaves no half-read list of objects, though templates read before the error
  // remain in out.
  if (!s.ok()) out.objects.clear();
  return s;
}

}  // namespace xfile
