// The product disc search (disc_finder.h).
#include "sumroom/shell/disc_finder.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/win32/volumes.h"

#define DRIVE_LETTERS 26

int FindSoundDisc() {
  DWORD drives = GetLogicalDrives();
  for (int index = 0; index < DRIVE_LETTERS; ++index) {
    // Bit 0 stands for A:, so index 3 tests bit 3 and yields D:\.
    if (!(drives & (1u << index))) continue;
    std::snprintf(g_driveRoot, sizeof(g_driveRoot), "%c:\\", 'A' + index);
    if (GetDriveTypeA(g_driveRoot) != DRIVE_CDROM) continue;
    char label[SND_LABEL_MAX];
    label[0] = '\0';
    // Keeps Windows from showing an error box for an empty drive; the call then simply fails.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    BOOL ok = GetVolumeInformationA(g_driveRoot, label, sizeof(label), nullptr, nullptr, nullptr, nullptr, 0);
    SetErrorMode(0);
    // The ten characters and the terminator: a longer label is another disc.
    if (!ok || std::strlen(label) != std::strlen(SND_DISC_LABEL) || strcasecmp(label, SND_DISC_LABEL) != 0) continue;
    // The drive letter stands for a mount folder; the disc's paths start there.
    std::string folder = platform::DriveFolder(g_driveRoot);
    if (folder.empty()) continue;
    // The folder replaces the drive root and ends in one slash. One too long for the buffer is
    // passed over, not used cut short.
    int n = std::snprintf(g_driveRoot, sizeof(g_driveRoot), "%s%s", folder.c_str(), folder.back() == '/' ? "" : "/");
    if (n < 0 || n >= static_cast<int>(sizeof(g_driveRoot))) continue;
    return 1;
  }
  return 0;
}

int RescanSoundDisc() {
  int found = FindSoundDisc();
  if (found) {
    g_discFound = 1;
    // Each probe overwrites g_driveRoot, so the find is copied. After a miss g_discRoot keeps its
    // old text, and only g_discFound tells.
    std::snprintf(g_discRoot, sizeof(g_discRoot), "%s", g_driveRoot);
  } else {
    g_discFound = 0;
  }
  std::snprintf(g_programBase, sizeof(g_programBase), ".\\");
  return found;
}

void RunFirstSoundRequest() {
  if (g_firstSoundRequest != 1) return;
  RescanSoundDisc();
  // Cleared after a miss too, so later requests don't search again.
  g_firstSoundRequest = 0;
}
