#include "sumroom/shell/winmain.h"

// Placeholder until the start-up sequence lands.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
