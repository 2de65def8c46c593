// The window timers: ids 8675 to 8694, all one-shot on g_mainWindow, and their handlers,
// kept as one table. MainWindowProc hands every WM_TIMER to RunTimerHandler.
#pragma once

#include "platform/win32/win_types.h"

constexpr UINT_PTR TIMER_LESSON_SELECT     = 8675;
constexpr UINT_PTR TIMER_LESSON_SELECT_PRE = 8676;
constexpr UINT_PTR TIMER_AUTO_NEXT         = 8677;
constexpr UINT_PTR TIMER_AUTO_ENTER        = 8678;
constexpr UINT_PTR TIMER_LOAD_1            = 8679;
constexpr UINT_PTR TIMER_LOW_MEMORY_NOTE   = 8680;
constexpr UINT_PTR TIMER_LOAD_2            = 8681;
constexpr UINT_PTR TIMER_LOAD_3            = 8682;
constexpr UINT_PTR TIMER_LOAD_4            = 8683;
constexpr UINT_PTR TIMER_LOAD_DONE         = 8684;
constexpr UINT_PTR TIMER_START_INTRO       = 8685;
constexpr UINT_PTR TIMER_INTRO_ARRIVAL     = 8686;
constexpr UINT_PTR TIMER_SPACE_LIGHT       = 8687;
constexpr UINT_PTR TIMER_RETURN_LIGHT      = 8688;
constexpr UINT_PTR TIMER_SCORE_STEP_1      = 8689;
constexpr UINT_PTR TIMER_SCORE_STEP_2      = 8690;
constexpr UINT_PTR TIMER_SCORE_STEP_3      = 8691;
constexpr UINT_PTR TIMER_SCORE_STEP_4      = 8692;
constexpr UINT_PTR TIMER_TEST_ERROR        = 8693;
constexpr UINT_PTR TIMER_RESULT_RETRY      = 8694;  // a result the viewer's lock kept out

// Runs the handler of id; returns 0 when no timer has that id (nothing is done).
int RunTimerHandler(UINT_PTR id);

extern int g_pendingLessonTopic;
extern int g_pendingLesson;
