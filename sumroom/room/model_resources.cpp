/*
 * Fills the model slots from embedded X files and empties them again. Single models and character
 * sets both go through LoadModelStep, which creates, loads and scales one model and sets
 * g_errorText on failure. The single models come from a table indexed by slot id, take their file
 * by the current detail level and survive a repeated load. The character sets get their detail
 * from the function called and load afresh. FreeModelSlots leaves the slots null, so they can be
 * filled again.
 */
#include "sumroom/room/model_resources.h"

#include <array>
#include <new>

#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "platform/res/content_ids.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/settings.h"

namespace {

struct SingleSlot {
  CModelFile** slot;
  ModelIdPair  ids;  // high and low detail; one id for both where the model has one file
  float        scale;
  const char*  failureText;
};

constexpr ModelIdPair both(int id) { return {id, id}; }

// LoadModelSlot indexes this by ModelSlotId, so the rows must stand in the order of that enum. A
// row left out still compiles: the array is padded with a zeroed row, whose null slot pointer
// would then be dereferenced.
const SingleSlot kSingleSlots[SINGLE_SLOT_COUNT] = {
    {&g_stationModel, both(IDX_STATION), 400, "Unable to load Space Station"},
    {&g_tickModel, IDX_TICK, 60, "Unable To load tick X file"},
    {&g_crossModel, IDX_CROSS, 60, "Unable To load cross X file"},
    {&g_questionMarkModel, IDX_QUESTION_MARK, 60, "Unable To load Question mark X file"},
    {&g_robotModel, both(IDX_ROBOT), MODEL_SCALE_NONE, "Unable To load robot"},
    {&g_cursorModel, both(IDX_POINTER_CURSOR), 60, "Unable to load cursor X file"},
    {&g_tableModel, both(IDX_TABLE), 500, "Unable to load Table X file"},
    {&g_clockModel, both(IDX_CLOCK), MODEL_SCALE_NONE, "Unable To load Clock X file"},
    {&g_computerModel, both(IDX_COMPUTER), 140, "Unable To load computer X file"},
    {&g_keyboardCursorModel, both(IDX_KEYBOARD_CURSOR), 40, "Unable to load Keyboard cursor X file"},
    {&g_counterModel, IDX_COUNTER, 15, "Unable To load Counter X file"},
    {&g_counter2Model, IDX_COUNTER2, 15, "Unable To load Counter 2 X file"},
    {&g_commaModel, IDX_COMMA, 60, "Unable To load Comma  X file"},
    {&g_greaterModel, IDX_GREATER, 60, "Unable To load Greater than X file"},
    {&g_lessModel, IDX_LESS, 60, "Unable To load Less than X file"},
    {&g_boardPennyModel, IDX_BOARD_PENNY, 60, "Unable to load Board penny X file"},
    {&g_apostropheModel, IDX_APOSTROPHE, 60, "Unable to load Apost X file"},
    {&g_pennyModel, both(IDX_PENNY), 100, "Unable To load Penny X file"},
    {&g_scalesModel, both(IDX_SCALES), MODEL_SCALE_NONE, "Unable To load Scales X file"},
};

// The per-slot texts with the slot's own letter or digit, built once as static strings.
template <size_t N>
constexpr std::array<char, N> Spliced(const char (&pattern)[N], size_t at, char c) {
  // N counts the terminating zero, so the copy is a complete C string as long as at stays below N
  // - 1.
  std::array<char, N> s{};
  for (size_t i = 0; i < N; ++i) s[i] = pattern[i];
  s[at] = c;
  return s;
}
constexpr char kLetterPattern[] = "Unable to load A letter ";
constexpr char kDigitPattern[] = "Unable to load number 0 X file";
constexpr size_t kLetterAt = 15;
constexpr size_t kDigitAt = 22;
// The positions are separate constants, so this stops the build when a pattern is reworded and its
// placeholder moves.
static_assert(kLetterPattern[kLetterAt] == 'A' && kDigitPattern[kDigitAt] == '0');

// Built at compile time, so data() can be handed out as a static string; entry 2 reads "Unable to
// load C letter ".
constexpr auto kLetterTexts = [] {
  std::array<std::array<char, sizeof kLetterPattern>, 26> t{};
  for (int i = 0; i < 26; ++i) t[size_t(i)] = Spliced(kLetterPattern, kLetterAt, char('A' + i));
  return t;
}();
// Shared by the symbols and the small digits, since both sets keep the digits in their first ten
// slots.
constexpr auto kDigitTexts = [] {
  std::array<std::array<char, sizeof kDigitPattern>, 10> t{};
  for (int i = 0; i < 10; ++i) t[size_t(i)] = Spliced(kDigitPattern, kDigitAt, char('0' + i));
  return t;
}();

constexpr const char* kBlankText = "Unable to load Blank X file";

// Stops at the first failure and leaves the later slots untouched. The blank has one file for both
// detail levels, so low plays no part in its load.
int LoadLetters(float scale, int low) {
  for (int i = 0; i < 26; ++i)
    if (LoadModelStep(&g_letterModels[i], LetterModelId(i, low), scale, kLetterTexts[size_t(i)].data()) != 1)
      return 2;
  return LoadModelStep(&g_letterModels[LETTER_BLANK], IDX_BLANK, scale, kBlankText);
}

int LoadSymbols(float scale, int low) {
  for (int i = 0; i < 10; ++i)
    if (LoadModelStep(&g_symbolModels[i], DigitModelId(i, low), scale, kDigitTexts[size_t(i)].data()) != 1)
      return 2;
  // The point shares the blank's tiny model and is scaled up a hundredfold.
  struct Sign { int slot; ModelIdPair ids; float factor; const char* text; };
  // Each row names its slot, so the order here is the load order and not the slot order: minus is
  // slot 11 but loads sixth. With a scale of 2 the plus is scaled by 2 and the point by 200.
  const Sign signs[] = {
      {SYMBOL_POINT, both(IDX_BLANK), 100, kBlankText},
      {SYMBOL_PLUS, IDX_PLUS, 1, "Unable to load add sign X file"},
      {SYMBOL_TIMES, IDX_TIMES, 1, "Unable to load multiplication sign X file"},
      {SYMBOL_DIVIDE, IDX_DIVIDE, 1, "Unable to load divide sign X file"},
      {SYMBOL_EQUALS, IDX_EQUALS, 1, "Unable to load equal sign  X file"},
      {SYMBOL_MINUS, IDX_MINUS, 1, "Unable to load minus  X file"},
      {SYMBOL_BLANK, both(IDX_BLANK), 1, kBlankText},
  };
  for (const Sign& s : signs)
    if (LoadModelStep(&g_symbolModels[s.slot], low ? s.ids.low : s.ids.high, scale * s.factor, s.text) != 1)
      return 2;
  return 1;
}

int LoadSmallDigits(float scale, int low) {
  for (int i = 0; i < 10; ++i)
    if (LoadModelStep(&g_smallDigitModels[i], DigitModelId(i, low), scale, kDigitTexts[size_t(i)].data()) != 1)
      return 2;
  return LoadModelStep(&g_smallDigitModels[SMALL_DIGIT_BLANK], IDX_BLANK, scale * 5, kBlankText);
}

// Nulling the slot makes a second call harmless, because deleting null does nothing.
void DeleteModel(CModelFile*& model) {
  delete model;
  model = nullptr;
}

}  // namespace

// The old pointer in the slot is overwritten, not deleted, so a caller that may run twice has to
// delete it first, as LoadModelSlot does.
int LoadModelStep(CModelFile** slot, int resourceId, float scale, const char* failureText) {
  *slot = new (std::nothrow) CModelFile();
  if (!*slot) {
    g_errorText = failureText;
    return 2;
  }
  // The integer id travels in the name pointer, the Win32 convention for numbered resources. The
  // null module stands for the program's own executable.
  DXFILELOADRESOURCE resource{nullptr, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(resourceId)), "XFILE"};
  if (FAILED((*slot)->LoadFromResource(&resource))) {
    g_errorText = failureText;
    return 2;
  }
  // Scaling by 0 would collapse the model to a point, so that value is kept to mean its own size.
  if (scale != MODEL_SCALE_NONE) (*slot)->Scale(scale);
  UploadAllTextures(g_d3dDevice);
  return 1;
}

int LoadModelSlot(int slotId) {
  if (slotId < 0 || slotId >= SINGLE_SLOT_COUNT) return 2;
  const SingleSlot& s = kSingleSlots[slotId];
  // A stage run again keeps what it loaded; a model left empty by a failure is tried again.
  if (*s.slot && (*s.slot)->GetRoot()) return 1;
  // The slot may still hold the empty model of a failed load, which must go before LoadModelStep
  // overwrites the pointer.
  DeleteModel(*s.slot);
  // A detail level other than 1 takes the low file.
  int id = GetModelDetailLevel() == 1 ? s.ids.high : s.ids.low;
  return LoadModelStep(s.slot, id, s.scale, s.failureText);
}

int LoadLetterModels(float scale) { return LoadLetters(scale, 0); }
int LoadLetterModelsLow(float scale) { return LoadLetters(scale, 1); }
int LoadSymbolModels(float scale) { return LoadSymbols(scale, 0); }
int LoadSymbolModelsLow(float scale) { return LoadSymbols(scale, 1); }
int LoadSmallDigitModels(float scale) { return LoadSmallDigits(scale, 0); }
int LoadSmallDigitModelsLow(float scale) { return LoadSmallDigits(scale, 1); }

void DeleteStationModel() { DeleteModel(g_stationModel); }

void FreeModelSlots() {
  // Kept by hand apart from kSingleSlots, so a new single slot has to be added in both places.
  CModelFile** singles[] = {
      &g_stationModel, &g_robotModel, &g_cursorModel, &g_computerModel, &g_tableModel,
      &g_keyboardCursorModel, &g_clockModel, &g_counterModel, &g_counter2Model,
      &g_questionMarkModel, &g_tickModel, &g_crossModel, &g_commaModel, &g_greaterModel,
      &g_lessModel, &g_pennyModel, &g_scalesModel, &g_boardPennyModel, &g_apostropheModel,
  };
  for (CModelFile** m : singles) DeleteModel(*m);
  // The loop variable is a reference to the element; a plain pointer copy would leave the array
  // pointing at deleted models.
  for (CModelFile*& m : g_symbolModels) DeleteModel(m);
  for (CModelFile*& m : g_smallDigitModels) DeleteModel(m);
  for (CModelFile*& m : g_letterModels) DeleteModel(m);
}
