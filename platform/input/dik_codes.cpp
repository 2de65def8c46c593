// Key names and the SDL scancode table (see dik_codes.h).
#include "platform/input/dik_codes.h"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <cctype>
#include <charconv>

namespace platform::input {
namespace {

// Finds the DIK code for a key given either as text or as an SDL scancode. Each direction has its
// own constant table of rows, and the two lookups share nothing but the DIK constants. Text is
// tried as a hex number first and then searched for among the names, row by row. Scancodes are
// looked up by index, in an array filled from the rows on the first call. A failed text lookup
// gives an empty optional, while a failed scancode lookup gives 0, which no row uses as a code.
struct NamedKey {
  // Written without the DIK_ prefix. Case is ignored when matching, but punctuation and length are
  // not.
  std::string_view name;
  // Several names may share a code: BACK and BACKSPACE both give 0x0E. A code therefore does not
  // lead back to a single name.
  unsigned char    code;
};

// One row per DIK name the input script may use.
constexpr NamedKey kNames[] = {
    {"ESCAPE", DIK_ESCAPE}, {"1", DIK_1}, {"2", DIK_2}, {"3", DIK_3}, {"4", DIK_4}, {"5", DIK_5},
    {"6", DIK_6}, {"7", DIK_7}, {"8", DIK_8}, {"9", DIK_9}, {"0", DIK_0}, {"MINUS", DIK_MINUS},
    {"EQUALS", DIK_EQUALS}, {"BACK", DIK_BACK}, {"TAB", DIK_TAB}, {"Q", DIK_Q}, {"W", DIK_W},
    {"E", DIK_E}, {"R", DIK_R}, {"T", DIK_T}, {"Y", DIK_Y}, {"U", DIK_U}, {"I", DIK_I},
    {"O", DIK_O}, {"P", DIK_P}, {"LBRACKET", DIK_LBRACKET}, {"RBRACKET", DIK_RBRACKET},
    {"RETURN", DIK_RETURN}, {"LCONTROL", DIK_LCONTROL}, {"A", DIK_A}, {"S", DIK_S}, {"D", DIK_D},
    {"F", DIK_F}, {"G", DIK_G}, {"H", DIK_H}, {"J", DIK_J}, {"K", DIK_K}, {"L", DIK_L},
    {"SEMICOLON", DIK_SEMICOLON}, {"APOSTROPHE", DIK_APOSTROPHE}, {"GRAVE", DIK_GRAVE},
    {"LSHIFT", DIK_LSHIFT}, {"BACKSLASH", DIK_BACKSLASH}, {"Z", DIK_Z}, {"X", DIK_X}, {"C", DIK_C},
    {"V", DIK_V}, {"B", DIK_B}, {"N", DIK_N}, {"M", DIK_M}, {"COMMA", DIK_COMMA},
    {"PERIOD", DIK_PERIOD}, {"SLASH", DIK_SLASH}, {"RSHIFT", DIK_RSHIFT}, {"MULTIPLY", DIK_MULTIPLY},
    {"LMENU", DIK_LMENU}, {"SPACE", DIK_SPACE}, {"CAPITAL", DIK_CAPITAL}, {"F1", DIK_F1},
    {"F2", DIK_F2}, {"F3", DIK_F3}, {"F4", DIK_F4}, {"F5", DIK_F5}, {"F6", DIK_F6}, {"F7", DIK_F7},
    {"F8", DIK_F8}, {"F9", DIK_F9}, {"F10", DIK_F10}, {"NUMLOCK", DIK_NUMLOCK}, {"SCROLL", DIK_SCROLL},
    {"NUMPAD7", DIK_NUMPAD7}, {"NUMPAD8", DIK_NUMPAD8}, {"NUMPAD9", DIK_NUMPAD9},
    {"SUBTRACT", DIK_SUBTRACT}, {"NUMPAD4", DIK_NUMPAD4}, {"NUMPAD5", DIK_NUMPAD5},
    {"NUMPAD6", DIK_NUMPAD6}, {"ADD", DIK_ADD}, {"NUMPAD1", DIK_NUMPAD1}, {"NUMPAD2", DIK_NUMPAD2},
    {"NUMPAD3", DIK_NUMPAD3}, {"NUMPAD0", DIK_NUMPAD0}, {"DECIMAL", DIK_DECIMAL}, {"F11", DIK_F11},
    {"F12", DIK_F12}, {"NUMPADENTER", DIK_NUMPADENTER}, {"RCONTROL", DIK_RCONTROL},
    {"DIVIDE", DIK_DIVIDE}, {"RMENU", DIK_RMENU}, {"HOME", DIK_HOME}, {"UP", DIK_UP},
    {"PRIOR", DIK_PRIOR}, {"LEFT", DIK_LEFT}, {"RIGHT", DIK_RIGHT}, {"END", DIK_END},
    {"DOWN", DIK_DOWN}, {"NEXT", DIK_NEXT}, {"INSERT", DIK_INSERT}, {"DELETE", DIK_DELETE},
    {"LWIN", DIK_LWIN}, {"RWIN", DIK_RWIN}, {"APPS", DIK_APPS},
    // DirectInput's second names for the same keys.
    {"BACKSPACE", DIK_BACK}, {"NUMPADSTAR", DIK_MULTIPLY}, {"LALT", DIK_LMENU},
    {"CAPSLOCK", DIK_CAPITAL}, {"NUMPADMINUS", DIK_SUBTRACT}, {"NUMPADPLUS", DIK_ADD},
    {"NUMPADPERIOD", DIK_DECIMAL}, {"NUMPADSLASH", DIK_DIVIDE}, {"RALT", DIK_RMENU},
    {"UPARROW", DIK_UP}, {"PGUP", DIK_PRIOR}, {"LEFTARROW", DIK_LEFT}, {"RIGHTARROW", DIK_RIGHT},
    {"DOWNARROW", DIK_DOWN}, {"PGDN", DIK_NEXT},
};

// A row is read only while DikFromSdlScancode builds its array, so the order of rows has no effect
// as long as no scancode appears twice.
struct ScancodeKey {
  // Used directly as an array index, so it must stay below SDL_NUM_SCANCODES. If a scancode were
  // listed twice, the later row would win.
  SDL_Scancode  scancode;
  // Must not be 0, since callers could not tell it from a key without a row.
  unsigned char code;
};

// Keypad and main-row digits stay apart: each SDL scancode names one physical key.
constexpr ScancodeKey kScancodes[] = {
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE}, {SDL_SCANCODE_1, DIK_1}, {SDL_SCANCODE_2, DIK_2},
    {SDL_SCANCODE_3, DIK_3}, {SDL_SCANCODE_4, DIK_4}, {SDL_SCANCODE_5, DIK_5},
    {SDL_SCANCODE_6, DIK_6}, {SDL_SCANCODE_7, DIK_7}, {SDL_SCANCODE_8, DIK_8},
    {SDL_SCANCODE_9, DIK_9}, {SDL_SCANCODE_0, DIK_0}, {SDL_SCANCODE_MINUS, DIK_MINUS},
    {SDL_SCANCODE_EQUALS, DIK_EQUALS}, {SDL_SCANCODE_BACKSPACE, DIK_BACK}, {SDL_SCANCODE_TAB, DIK_TAB},
    {SDL_SCANCODE_Q, DIK_Q}, {SDL_SCANCODE_W, DIK_W}, {SDL_SCANCODE_E, DIK_E}, {SDL_SCANCODE_R, DIK_R},
    {SDL_SCANCODE_T, DIK_T}, {SDL_SCANCODE_Y, DIK_Y}, {SDL_SCANCODE_U, DIK_U}, {SDL_SCANCODE_I, DIK_I},
    {SDL_SCANCODE_O, DIK_O}, {SDL_SCANCODE_P, DIK_P}, {SDL_SCANCODE_LEFTBRACKET, DIK_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, DIK_RBRACKET}, {SDL_SCANCODE_RETURN, DIK_RETURN},
    {SDL_SCANCODE_LCTRL, DIK_LCONTROL}, {SDL_SCANCODE_A, DIK_A}, {SDL_SCANCODE_S, DIK_S},
    {SDL_SCANCODE_D, DIK_D}, {SDL_SCANCODE_F, DIK_F}, {SDL_SCANCODE_G, DIK_G}, {SDL_SCANCODE_H, DIK_H},
    {SDL_SCANCODE_J, DIK_J}, {SDL_SCANCODE_K, DIK_K}, {SDL_SCANCODE_L, DIK_L},
    {SDL_SCANCODE_SEMICOLON, DIK_SEMICOLON}, {SDL_SCANCODE_APOSTROPHE, DIK_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, DIK_GRAVE}, {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, DIK_BACKSLASH}, {SDL_SCANCODE_Z, DIK_Z}, {SDL_SCANCODE_X, DIK_X},
    {SDL_SCANCODE_C, DIK_C}, {SDL_SCANCODE_V, DIK_V}, {SDL_SCANCODE_B, DIK_B}, {SDL_SCANCODE_N, DIK_N},
    {SDL_SCANCODE_M, DIK_M}, {SDL_SCANCODE_COMMA, DIK_COMMA}, {SDL_SCANCODE_PERIOD, DIK_PERIOD},
    {SDL_SCANCODE_SLASH, DIK_SLASH}, {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, DIK_MULTIPLY}, {SDL_SCANCODE_LALT, DIK_LMENU},
    {SDL_SCANCODE_SPACE, DIK_SPACE}, {SDL_SCANCODE_CAPSLOCK, DIK_CAPITAL}, {SDL_SCANCODE_F1, DIK_F1},
    {SDL_SCANCODE_F2, DIK_F2}, {SDL_SCANCODE_F3, DIK_F3}, {SDL_SCANCODE_F4, DIK_F4},
    {SDL_SCANCODE_F5, DIK_F5}, {SDL_SCANCODE_F6, DIK_F6}, {SDL_SCANCODE_F7, DIK_F7},
    {SDL_SCANCODE_F8, DIK_F8}, {SDL_SCANCODE_F9, DIK_F9}, {SDL_SCANCODE_F10, DIK_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, DIK_NUMLOCK}, {SDL_SCANCODE_SCROLLLOCK, DIK_SCROLL},
    {SDL_SCANCODE_KP_7, DIK_NUMPAD7}, {SDL_SCANCODE_KP_8, DIK_NUMPAD8}, {SDL_SCANCODE_KP_9, DIK_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS, DIK_SUBTRACT}, {SDL_SCANCODE_KP_4, DIK_NUMPAD4},
    {SDL_SCANCODE_KP_5, DIK_NUMPAD5}, {SDL_SCANCODE_KP_6, DIK_NUMPAD6}, {SDL_SCANCODE_KP_PLUS, DIK_ADD},
    {SDL_SCANCODE_KP_1, DIK_NUMPAD1}, {SDL_SCANCODE_KP_2, DIK_NUMPAD2}, {SDL_SCANCODE_KP_3, DIK_NUMPAD3},
    {SDL_SCANCODE_KP_0, DIK_NUMPAD0}, {SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL},
    {SDL_SCANCODE_F11, DIK_F11}, {SDL_SCANCODE_F12, DIK_F12}, {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
    {SDL_SCANCODE_RCTRL, DIK_RCONTROL}, {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
    {SDL_SCANCODE_RALT, DIK_RMENU}, {SDL_SCANCODE_HOME, DIK_HOME}, {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_PAGEUP, DIK_PRIOR}, {SDL_SCANCODE_LEFT, DIK_LEFT}, {SDL_SCANCODE_RIGHT, DIK_RIGHT},
    {SDL_SCANCODE_END, DIK_END}, {SDL_SCANCODE_DOWN, DIK_DOWN}, {SDL_SCANCODE_PAGEDOWN, DIK_NEXT},
    {SDL_SCANCODE_INSERT, DIK_INSERT}, {SDL_SCANCODE_DELETE, DIK_DELETE},
    {SDL_SCANCODE_LGUI, DIK_LWIN}, {SDL_SCANCODE_RGUI, DIK_RWIN}, {SDL_SCANCODE_APPLICATION, DIK_APPS},
};

// Compares the whole strings, one character at a time, by their upper-case forms.
bool equalNoCase(std::string_view a, std::string_view b) {
  // Equal lengths make b[i] valid for every i below, and keep "F1" from matching the start of
  // "F10".
  if (a.size() != b.size()) return false;
  // The casts to unsigned char matter: std::toupper is undefined for a negative char value other
  // than EOF, which a non-ASCII byte in the script could produce.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// The hex form comes first and never falls back to the names once its prefix is seen; a bad number
// is simply no key.
std::optional<unsigned char> DikFromName(std::string_view name) {
  // At least one character must follow the prefix. A bare "0x" goes on to the names and finds
  // nothing, while "0" is the name of the digit key and gives 0x0B.
  if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
    // Wider than the result, so that "0x100" is read as 256 and refused below instead of wrapping
    // to 0.
    unsigned value = 0;
    // std::from_chars does not accept a 0x prefix in base 16, so parsing starts after it.
    const char* first = name.data() + 2;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, value, 16);
    // Every character must be used: "0x1G" parses as 1 but stops at the G, so it is refused. Zero
    // is refused too, as it stands for no key in the scancode lookup.
    if (ec != std::errc() || end != last || value == 0 || value > 0xFF) return std::nullopt;
    // The value is 1 to 255 here, so the cast loses nothing. It need not belong to a named key:
    // "0x54" gives 0x54 although no DIK constant has it.
    return static_cast<unsigned char>(value);
  }
  // The first matching row wins. For example "pgup" passes over PRIOR and matches PGUP, with the
  // same code 0xC9.
  for (const NamedKey& k : kNames)
    if (equalNoCase(k.name, name)) return k.code;
  return std::nullopt;
}

// The parameter is a plain int, so any value may come in, and the range is checked before the
// array is read.
unsigned char DikFromSdlScancode(int scancode) {
  // Built once, on the first call; the language makes that initialization thread-safe. Later calls
  // only read it.
  static const std::array<unsigned char, SDL_NUM_SCANCODES> table = [] {
    // The braces zero the array, which is what makes a scancode without a row return 0.
    std::array<unsigned char, SDL_NUM_SCANCODES> t{};
    for (const ScancodeKey& k : kScancodes) t[k.scancode] = k.code;
    return t;
  }();
  // SDL_NUM_SCANCODES is the array's size, so it is itself out of range.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return table[static_cast<size_t>(scancode)];
}

}  // namespace platform::input
