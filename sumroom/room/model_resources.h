// The tutor's loaded models and textures: one CModelFile slot per model (null until its load
// stage runs), the model-load step, the three character-set loaders, the four texture lists
// and the texts their failures leave in g_errorText. Called by the load stages, the state
// chain (station deletion, texture reload) and shutdown; the renderers read the slots.
#pragma once

#include "platform/win32/win_types.h"

class CModelFile;

constexpr int LETTER_MODEL_COUNT      = 27;  // A..Z, then the blank
constexpr int SYMBOL_MODEL_COUNT      = 17;
constexpr int SMALL_DIGIT_MODEL_COUNT = 11;  // 0..9, then the blank

constexpr int LETTER_BLANK      = 26;
constexpr int SYMBOL_POINT      = 10;
constexpr int SYMBOL_MINUS      = 11;
constexpr int SYMBOL_PLUS       = 12;
constexpr int SYMBOL_TIMES      = 13;
constexpr int SYMBOL_DIVIDE     = 14;
constexpr int SYMBOL_EQUALS     = 15;
constexpr int SYMBOL_BLANK      = 16;
constexpr int SMALL_DIGIT_BLANK = 10;

// A slot's scale of 0 means the model keeps its own size.
constexpr float MODEL_SCALE_NONE = 0.0f;

extern CModelFile* g_stationModel;
extern CModelFile* g_robotModel;
extern CModelFile* g_cursorModel;
extern CModelFile* g_computerModel;
extern CModelFile* g_tableModel;
extern CModelFile* g_keyboardCursorModel;
extern CModelFile* g_clockModel;
extern CModelFile* g_counterModel;
extern CModelFile* g_counter2Model;
extern CModelFile* g_questionMarkModel;
extern CModelFile* g_tickModel;
extern CModelFile* g_crossModel;
extern CModelFile* g_commaModel;
extern CModelFile* g_greaterModel;
extern CModelFile* g_lessModel;
extern CModelFile* g_pennyModel;
extern CModelFile* g_scalesModel;
extern CModelFile* g_boardPennyModel;
extern CModelFile* g_apostropheModel;
extern CModelFile* g_letterModels[LETTER_MODEL_COUNT];
extern CModelFile* g_symbolModels[SYMBOL_MODEL_COUNT];
extern CModelFile* g_smallDigitModels[SMALL_DIGIT_MODEL_COUNT];

// The single-model slots, for LoadModelSlot; each knows its ids, scale and failure text.
enum ModelSlotId {
  SLOT_STATION, SLOT_TICK, SLOT_CROSS, SLOT_QUESTION_MARK, SLOT_ROBOT, SLOT_CURSOR, SLOT_TABLE,
  SLOT_CLOCK, SLOT_COMPUTER, SLOT_KEYBOARD_CURSOR, SLOT_COUNTER, SLOT_COUNTER2, SLOT_COMMA,
  SLOT_GREATER, SLOT_LESS, SLOT_BOARD_PENNY, SLOT_APOSTROPHE, SLOT_PENNY, SLOT_SCALES,
  SINGLE_SLOT_COUNT
};

// The model-load step: a new empty model goes into *slot at once, is loaded from the
// "XFILE" resource and scaled, then the textures its materials registered are uploaded.
// Returns 1, or 2 with failureText in g_errorText (the slot then holds the empty model).
int LoadModelStep(CModelFile** slot, int resourceId, float scale, const char* failureText);
// The step for one single slot, with the id of the current model detail; a slot that
// already holds a loaded model is kept (1).
int LoadModelSlot(int slotId);

// Character sets: letters A..Z and the blank; symbols 0..9, point, plus, times, divide,
// equals, minus, blank; small digits 0..9 and the blank. 1, or 2 at the first failing slot.
int LoadLetterModels(float scale);
int LoadLetterModelsLow(float scale);
int LoadSymbolModels(float scale);
int LoadSymbolModelsLow(float scale);
int LoadSmallDigitModels(float scale);
int LoadSmallDigitModelsLow(float scale);

// Texture lists: 1 when every name was registered (and uploaded where the list uploads);
// 0 with the text of TextureErrorText for the first result that was not 0.
int RegisterStationTextures();
int RegisterRoomTextures();
int RestoreRobotRoomTextures();
int RegisterControlTextures();
// The state change's reload of the robot's and room's textures; posts WM_CLOSE on failure.
void ReloadRobotRoomTextures(int state);

// The error text of a failed texture registration or upload.
const char* TextureErrorText(HRESULT result);

// Deletes the station model (and so the textures it names) and nulls the slot.
void DeleteStationModel();
// Deletes every model slot in shutdown order and nulls them.
void FreeModelSlots();
