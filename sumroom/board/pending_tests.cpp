#include "sumroom/board/pending_tests.h"

#include "sumroom/shell/sound_clips.h"

namespace {
int s_lastClip = -1;
}  // namespace

void PlayClipIfChanged(int topic, int clipId, int category) {
  if (clipId == -1) {
    s_lastClip = -1;
    return;
  }
  if (clipId != s_lastClip) PlaySoundClip(topic, clipId, category);
  s_lastClip = clipId;
}

void SetLastAnswerSlot(int) {}
void SelectAnswerSlot(int) {}
