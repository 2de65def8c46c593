// Clip, loop and custom sound requests (sound_clips.h).
#include "sumroom/shell/sound_clips.h"

#include <cstdio>
#include <cstring>

#include "sumroom/shell/disc_finder.h"
#include "sumroom/shell/sound_engine.h"

static const int s_generalClips[SND_GENERAL_COUNT] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,
    19,  20,  21,  22,  23,  24,  25,  30,  40,  50,  60,  70,  80,  90,  100, 210, 211, 212, 215,
    223, 226, 227, 228, 229, 230, 801, 802, 803, 812, 814, 815, 816, 817, 819, 820, 824, 846, 848,
    850, 852, 854, 855, 857, 858, 859, 861, 863, 866, 868, 870, 871, 890, 891, 892, 893, 894};

static const int s_testClips[SND_TEST_COUNT] = {2, 3, 9, 500, 501, 502, 503, 504, 510, 511, 512, 513, 514, 540, 541};

static const int s_helpClips[SND_HELP_COUNT] = {3000, 3002, 3008, 3090, 3091, 3220, 3222};

static const int s_learnClips[SND_LEARN_COUNT] = {
    3122, 3222, 3224, 3226, 3228, 3230, 3232, 3234, 3236, 3238, 3240, 3250, 3252, 3254, 3256, 3258, 3260,
    3280, 3282, 3284, 3286, 3290, 3292, 3294, 3322, 3324, 3326, 3328, 3330, 3332, 3336, 3338, 3340, 3342,
    3344, 3346, 3350, 3352, 3412, 3414, 3416, 3418, 3420, 3422, 3424, 3426, 3428, 3430, 3432, 3434, 3436,
    3440, 3528, 3530, 3532, 3534, 3536, 3538, 3540, 3542, 3544, 3552, 3554, 3622, 3624, 3625, 3626, 3628,
    3630, 3634, 3636, 3638, 3640, 3642, 3646, 3650, 3652, 3653, 3654, 3656, 3662, 3666, 3712, 3714, 3716,
    3717, 3718, 3720, 3722, 3724, 3726, 3728, 3729, 3730, 3734, 3736, 3738, 3740, 3742, 3822, 3922};

struct LoopSound {
  int id;
  int clip;  // general clip played for it
};
static const LoopSound s_loopSounds[] = {{0, 873}, {1, 874}, {4, 229}, {5, 230}};

static const char s_defaultClipName[] = "waveform\\general\\gen0873.wav";
static const char s_customTemplate[] = "waveform\\custom\\cust0000.wav";
#define CUSTOM_DIGITS_AT 20
#define CUSTOM_NUMBER_MAX 9999

static int IsListed(const int* list, int count, int id) {
  for (int i = 0; i < count; ++i)
    if (list[i] == id) return 1;
  return 0;
}

static void ClipName(const int* list, int count, int id, const char* format, char* out) {
  if (IsListed(list, count, id))
    std::snprintf(out, SND_NAME_MAX, format, id);
  else
    std::snprintf(out, SND_NAME_MAX, "%s", s_defaultClipName);
}

void GetGeneralClipName(int id, char* out) {
  ClipName(s_generalClips, SND_GENERAL_COUNT, id, "waveform\\general\\gen%04d.wav", out);
}
void GetTestClipName(int id, char* out) { ClipName(s_testClips, SND_TEST_COUNT, id, "waveform\\test\\test%04d.wav", out); }
void GetHelpClipName(int id, char* out) { ClipName(s_helpClips, SND_HELP_COUNT, id, "waveform\\help\\help%04d.wav", out); }
void GetLearnClipName(int id, char* out) {
  ClipName(s_learnClips, SND_LEARN_COUNT, id, "waveform\\learn3\\learn%04d.wav", out);
}

int GetLoopSoundName(int id, char* out) {
  for (const LoopSound& loop : s_loopSounds) {
    if (loop.id == id) {
      std::snprintf(out, SND_NAME_MAX, "waveform\\general\\gen%04d.wav", loop.clip);
      return 1;
    }
  }
  std::snprintf(out, SND_NAME_MAX, "%s", s_defaultClipName);
  return 0;
}

// The disc first when it was found, then the current folder.
static int LoadNamedSound(const char* name, int channel) {
  char path[SND_PATH_MAX + SND_NAME_MAX];
  if (g_discFound == 1) {
    std::snprintf(path, sizeof(path), "%s%s", g_discRoot, name);
    if (LoadSoundChannel(path, channel)) return 1;
  }
  std::snprintf(path, sizeof(path), "%s%s", g_programBase, name);
  return LoadSoundChannel(path, channel);
}

int PlaySoundClip(int topic, int clipId, int category) {
  if (IsSoundChannelPlaying(SND_CHANNEL_CLIP)) StopSoundChannel(1, SND_CHANNEL_CLIP);
  RunFirstSoundRequest();

  char name[SND_NAME_MAX];
  switch (category) {
    case SND_CAT_LEARN:
      if (topic != SND_LEARN_TOPIC) return 0;
      GetLearnClipName(clipId, name);
      break;
    case SND_CAT_HELP:     GetHelpClipName(clipId, name); break;
    case SND_CAT_GENERAL:
    case SND_CAT_GENERAL2: GetGeneralClipName(clipId, name); break;
    case SND_CAT_TEST:     GetTestClipName(clipId, name); break;
    default:               return 0;
  }
  if (!LoadNamedSound(name, SND_CHANNEL_CLIP)) return 0;
  return SUCCEEDED(PlaySoundChannel(0, SND_CHANNEL_CLIP)) ? 1 : 0;
}

int PlayLoopSound(int loopId, int once) {
  if (IsSoundChannelPlaying(SND_CHANNEL_LOOP)) StopSoundChannel(1, SND_CHANNEL_LOOP);
  RunFirstSoundRequest();

  char name[SND_NAME_MAX];
  if (!GetLoopSoundName(loopId, name)) return 0;
  if (!LoadNamedSound(name, SND_CHANNEL_LOOP)) return 0;
  if (FAILED(PlaySoundChannel(once ? 0 : 1, SND_CHANNEL_LOOP))) return 0;
  return 1;
}

void PlayCustomSound(int number) {
  if (IsSoundChannelPlaying(SND_CHANNEL_CLIP)) StopSoundChannel(1, SND_CHANNEL_CLIP);
  if (g_firstSoundRequest == 1) return;
  char name[SND_NAME_MAX];
  FormatCustomSoundName(0, number, name);
  if (name[0] == '\0') return;
  char path[SND_PATH_MAX + SND_NAME_MAX];
  std::snprintf(path, sizeof(path), "%s%s", g_programBase, name);
  if (LoadSoundChannel(path, SND_CHANNEL_CLIP)) PlaySoundChannel(0, SND_CHANNEL_CLIP);
}

void FormatCustomSoundName(int withBase, int number, char* out) {
  if (number > CUSTOM_NUMBER_MAX) {
    out[0] = '\0';
    return;
  }
  char digits[16];
  if (number > 999)
    std::snprintf(digits, sizeof(digits), "%d", number);
  else if (number > 99)
    std::snprintf(digits, sizeof(digits), "0%d", number);
  else if (number > 9)
    std::snprintf(digits, sizeof(digits), "00%d", number);
  else
    std::snprintf(digits, sizeof(digits), "000%d", number);
  size_t length = std::strlen(digits);
  if (length < 1 || length > 4) std::snprintf(digits, sizeof(digits), "0000");

  char name[sizeof(s_customTemplate)];
  std::memcpy(name, s_customTemplate, sizeof(s_customTemplate));
  std::memcpy(name + CUSTOM_DIGITS_AT, digits, 4);
  int written = withBase == 1 ? std::snprintf(out, SND_NAME_MAX, "%s%s", g_programBase, name)
                             : std::snprintf(out, SND_NAME_MAX, "%s", name);
  if (written < 0) out[0] = '\0';
}
