// The balance scene's arrays (lesson_globals.h); they start at zero.
#include "sumroom/lessons/lesson_globals.h"

D3DVECTOR g_counterPos[COUNTER_OBJECT_COUNT] = {};
D3DVECTOR g_counterAngles[COUNTER_OBJECT_COUNT] = {};
D3DVECTOR (&g_weightPos)[COUNTER_OBJECT_COUNT] = g_counterPos;
D3DVECTOR (&g_weightAngles)[COUNTER_OBJECT_COUNT] = g_counterAngles;
