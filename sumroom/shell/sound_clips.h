// Every sound the tutor makes is asked for by number: a clip by category and id
// (channel 0), a background sound by loop id (channel 1), a test question's voice by its
// custom number (channel 0). Turns numbers into "waveform\..." names, loads from the
// product disc or the current folder, and plays. Called from all over the tutor.
#pragma once

#include "platform/res/content_ids.h"

#define SND_CAT_GENERAL  0
#define SND_CAT_TEST     1
#define SND_CAT_GENERAL2 2  // behaves as SND_CAT_GENERAL
#define SND_CAT_HELP     3
#define SND_CAT_LEARN    5  // only with topic SND_LEARN_TOPIC
#define SND_LEARN_TOPIC  3

#define SND_CLIP_DEFAULT DEFAULT_CLIP_ID
#define SND_REFUSE       227
#define SND_RIGHT_FIRST  500
#define SND_WRONG_FIRST  510
#define SND_SCORE_INTRO  540
#define SND_SCORE_LINK   541

#define SND_GENERAL_COUNT 75
#define SND_TEST_COUNT    15
#define SND_HELP_COUNT    7
#define SND_LEARN_COUNT   101

#define SND_NAME_MAX 260

// 1 when the clip started on channel 0, else 0 (channel 0 is silent then).
int  PlaySoundClip(int topic, int clipId, int category);
// 1 when the sound started on channel 1; it loops until stopped unless once is not 0.
int  PlayLoopSound(int loopId, int once);
// Plays "waveform\custom\custNNNN.wav" from the current folder; silent before the first
// clip or loop request and on any failure.
void PlayCustomSound(int number);
// The custom sound's name (empty above 9999), with g_programBase in front when withBase is 1.
void FormatCustomSoundName(int withBase, int number, char* out);

// Names without a path prefix; an unlisted id gives the default clip's name.
void GetGeneralClipName(int id, char* out);
void GetTestClipName(int id, char* out);
void GetHelpClipName(int id, char* out);
void GetLearnClipName(int id, char* out);
// 1 for loop ids 0, 1, 4 and 5; else 0 and the default clip's name.
int  GetLoopSoundName(int id, char* out);
