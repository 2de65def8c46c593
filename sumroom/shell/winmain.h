// The tutor's entry point; sumroom/main.cpp only calls it.
#pragma once

#include "platform/win32/win_types.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
