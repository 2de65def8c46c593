// The tutor's application state and the start-up results every subsystem may read: the
// main window, the one error text of a failed step, and how the settings were obtained.
// Written by WinMain and the state chain (state_chain.h); read everywhere.
#pragma once

#include "platform/win32/win_types.h"

// Topic indices 0..8 are states too; this edition enters only the topic Addition.
constexpr int TOPIC_ADDITION    = 2;
constexpr int TOPIC_COUNT       = 9;
constexpr int APP_STATE_STARTUP = 10;
constexpr int APP_STATE_INTRO   = 11;
constexpr int APP_STATE_LOADING = 12;

constexpr int SETTINGS_NOT_LOADED = 0;
constexpr int SETTINGS_BUILT_IN   = 1;
constexpr int SETTINGS_FROM_FILE  = 2;

extern int g_appState;
extern HWND g_mainWindow;
// A static text that lives for the whole run; null when no step failed.
extern const char* g_errorText;
extern int g_settingsLoadStatus;

// Stores the state and returns the previous one.
int SetAppState(int state);
int GetAppState();

inline bool IsTopicState(int state) { return state >= 0 && state < TOPIC_COUNT; }
