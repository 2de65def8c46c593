// Where the wave files lie: the product disc (a mounted volume labelled KESTRDISC1,
// found once at the first clip or loop request and again for the R key), else the
// current folder. Read by the clip requests (sound_clips.h).
#pragma once

#define SND_PATH_MAX   260
#define SND_DISC_LABEL "KESTRDISC1"
// GetVolumeInformationA's label buffer.
#define SND_LABEL_MAX  40

extern int  g_firstSoundRequest;          // 1 until the first clip or loop request
extern int  g_discFound;                  // 1 when the product disc was found
extern char g_discRoot[SND_PATH_MAX];     // the disc's folder with a trailing '/', when found
extern char g_driveRoot[SND_PATH_MAX];    // the drive being probed; the disc's folder after a find
extern char g_programBase[SND_PATH_MAX];  // ".\": prefix of every path not on the disc

// 1 when a drive holds the product disc; its folder then stands in g_driveRoot.
int  FindSoundDisc();
// FindSoundDisc, then g_discFound and g_discRoot updated; the answer.
int  RescanSoundDisc();
// The disc search of the first clip or loop request; nothing after the first.
void RunFirstSoundRequest();
