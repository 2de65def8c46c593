// Clip, loop and custom sound requests (sound_clips.h).
#include "sumroom/shell/sound_clips.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/res/content_ids.h"
#include "sumroom/shell/disc_finder.h"
#include "sumroom/shell/sound_engine.h"

// The name functions pass these counts as table lengths to IsListed. A count too large would read
// past its table and one too small would hide ids, so a mismatch stops the build.
static_assert(std::size(GENERAL_CLIP_IDS) == SND_GENERAL_COUNT && std::size(TEST_CLIP_IDS) == SND_TEST_COUNT &&
              std::size(HELP_CLIP_IDS) == SND_HELP_COUNT && std::size(LEARN_CLIP_IDS) == SND_LEARN_COUNT);

static const char s_defaultClipName[] = "waveform\\general\\gen0873.wav";
static const char s_customTemplate[] = "waveform\\custom\\cust0000.wav";
// Index of the first digit in s_customTemplate: "waveform\custom\cust" is 20 characters long, so
// the digits fill 20 to 23. A change to the folder or prefix must change this too.
#define CUSTOM_DIGITS_AT 20
#define CUSTOM_NUMBER_MAX 9999

static int IsListed(const int* list, int count, int id) {
  for (int i = 0; i < count; ++i)
    if (list[i] == id) return 1;
  return 0;
}

// An id missing from the list is no error: the default clip's name is given instead. The format
// must take exactly one int; a listed id 12 with the help format gives
// "waveform\help\help0012.wav".
static void ClipName(const int* list, int count, int id, const char* format, char* out) {
  if (IsListed(list, count, id))
    std::snprintf(out, SND_NAME_MAX, format, id);
  else
    std::snprintf(out, SND_NAME_MAX, "%s", s_defaultClipName);
}

void GetGeneralClipName(int id, char* out) {
  ClipName(GENERAL_CLIP_IDS, SND_GENERAL_COUNT, id, "waveform\\general\\gen%04d.wav", out);
}
void GetTestClipName(int id, char* out) { ClipName(TEST_CLIP_IDS, SND_TEST_COUNT, id, "waveform\\test\\test%04d.wav", out); }
void GetHelpClipName(int id, char* out) { ClipName(HELP_CLIP_IDS, SND_HELP_COUNT, id, "waveform\\help\\help%04d.wav", out); }
void GetLearnClipName(int id, char* out) {
  ClipName(LEARN_CLIP_IDS, SND_LEARN_COUNT, id, "waveform\\learn3\\learn%04d.wav", out);
}

// An unknown loop id returns 0 although out still gets the default name. PlayLoopSound stops on
// that 0, whereas an unlisted clip id in PlaySoundClip goes on to the default clip.
int GetLoopSoundName(int id, char* out) {
  for (const LoopClip& loop : LOOP_CLIPS) {
    if (loop.loop == id) {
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
  // A clip that fails to load from the disc is no failure yet; it falls through to the program's
  // own folder.
  if (g_discFound == 1) {
    std::snprintf(path, sizeof(path), "%s%s", g_discRoot, name);
    if (LoadSoundChannel(path, channel)) return 1;
  }
  std::snprintf(path, sizeof(path), "%s%s", g_programBase, name);
  return LoadSoundChannel(path, channel);
}

// The clip already playing is stopped before the request is checked, so an unknown category or a
// wrong learn topic returns 0 and still leaves the channel silent. The topic matters for learn
// clips only.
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

// Loops have a channel of their own, so starting one does not cut off a clip, nor a clip a loop.
int PlayLoopSound(int loopId, int once) {
  if (IsSoundChannelPlaying(SND_CHANNEL_LOOP)) StopSoundChannel(1, SND_CHANNEL_LOOP);
  RunFirstSoundRequest();

  char name[SND_NAME_MAX];
  if (!GetLoopSoundName(loopId, name)) return 0;
  if (!LoadNamedSound(name, SND_CHANNEL_LOOP)) return 0;
  if (FAILED(PlaySoundChannel(once ? 0 : 1, SND_CHANNEL_LOOP))) return 0;
  return 1;
}

// Shares the clip channel with PlaySoundClip, so each stops the other's sound. It looks only under
// g_programBase, not on the disc, and reports no failure to the caller.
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

// Number 42 becomes "0042" and then "waveform\custom\cust0042.wav"; above 9999 out is left empty,
// which PlayCustomSound tests for. withBase 1 puts g_programBase in front; PlayCustomSound passes
// 0 because it adds the base itself.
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
  // Catches negative numbers: -5 takes the last branch and gives "000-5", five characters, so it
  // is replaced by "0000".
  size_t length = std::strlen(digits);
  if (length < 1 || length > 4) std::snprintf(digits, sizeof(digits), "0000");

  char name[sizeof(s_customTemplate)];
  std::memcpy(name, s_customTemplate, sizeof(s_customTemplate));
  // Exactly four characters go in, without the NUL, so the ".wav" behind them survives.
  std::memcpy(name + CUSTOM_DIGITS_AT, digits, 4);
  int written = withBase == 1 ? std::snprintf(out, SND_NAME_MAX, "%s%s", g_programBase, name)
                             : std::snprintf(out, SND_NAME_MAX, "%s", name);
  if (written < 0) out[0] = '\0';
}
