// The chain of application states from start-up to the free room: entering and leaving a
// state, the end of the intro, the camera tours' start and end, and the tour events.
// Called by the window timers, the input dispatch, the camera and start-up.
#pragma once

// Flags and pages of the loading screen and the intro.
extern int g_loadingTextToggle;  // guard of the loading texts; steps expect 1, 0, 1, 0, 1
extern int g_creditToggle;       // the same for the credit pages 1 to 4
extern int g_creditPage;         // 0..5, read by the intro render
extern int g_stationFinalTurn;   // 1 while the station makes its final turn
extern int g_stationArrived;     // set by the intro update once the station stands
extern int g_stationReady;       // 1 once the first load stage has run
extern int g_tourActive;         // 1 while a tour started by StartCameraTour runs

// Acts on the state already in g_appState; previous is the state that was left.
// Returns 1, or the failing step's result (0, or 2 when the scales' models fail).
int  EnterAppState(int previous);
// SetAppState, the mode unless MODE_KEEP, EnterAppState (WM_CLOSE when that fails), then
// the panel lights, whose result it returns.
int  ChangeAppState(int state, int mode);
void LeaveAppState(int state, int keepTextures);
int  FinishIntro(int stopTour, int state);
// Called by the camera when a tour has run its passes.
void OnTourEnd(int route);
void StartCameraTour(int on, int a, int b, int state, int route, int passes);
int  IsTourActive();
void OpenWelcomeBoard();
// Acts on the pending tour event; the intro render and the room update call it per frame.
void RunTourEvent();
