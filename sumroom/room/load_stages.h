// The staged loading of the scene that the window timers and the state chain run: the
// loading screen's scene, stages 1 to 5, the end of the loading screen and every entry
// into a topic. Each returns 1, or a failure code with its text in g_errorText.
// Stages load the models and textures, build the room, the meshes, the board object, the
// glyph tables, the control panel and the viewpoints; the later steps start the tours.
#pragma once

class CModelFile;

constexpr int PANEL_GLYPH_COUNT  = 147;
constexpr int BOARD_GLYPH_COUNT  = 150;
constexpr int STATUS_GLYPH_COUNT = 27;
constexpr int CURSOR_MODEL_COUNT = 3;

extern CModelFile** g_panelGlyphs;
extern CModelFile** g_testGlyphs;
extern CModelFile** g_smallDigitGlyphs;
extern CModelFile** g_cursorModels;
extern CModelFile** g_lessonGlyphs;
extern CModelFile** g_statusGlyphs;

extern int g_introTourPending;
extern int g_roomTourPending;
extern int g_scalesLoadPending;

int  BuildLoadingScene();
int  LoadSceneStage1();
int  LoadSceneStage2();
int  LoadSceneStage3();
int  LoadSceneStage4();
int  EndLoadingScreen();
int  LoadSceneStage5();
int  SetUpScalesAndPenny();
void StartRoomTourOnce();
int  CreateBoard();

// Frees a glyph table (not the models it points to) and nulls the pointer.
void FreeGlyphTable(CModelFile**& table);
