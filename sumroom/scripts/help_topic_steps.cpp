// Looking up the help topics' tables (help_topic_steps.h).
#include "sumroom/scripts/help_topic_steps.h"

namespace {

// The position is the topic number less one, so topic 7 is entry 6, the grid; reordering would
// renumber the topics.
const HelpTopicScript* const kTopics[] = {
    &kHelpTopicContents, &kHelpTopicGettingStarted, &kHelpTopicHelpMode,    &kHelpTopicLearnMode,
    &kHelpTopicKeyboardTest, &kHelpTopicMouseTest, &kHelpTopicGrid,         &kHelpTopicExitAndOff,
    &kHelpTopicMovingAround, &kHelpTopicWelcome,
};

}  // namespace

const HelpTopicScript* GetHelpTopicScript(int topic) {
  if (topic < 1 || topic > static_cast<int>(sizeof kTopics / sizeof kTopics[0])) return nullptr;
  return kTopics[topic - 1];
}

void FindHelpStep(const HelpTopicScript& table, int step, const HelpStep** frame, const HelpContent** content) {
  *frame = nullptr;
  *content = nullptr;
  // The loop does not stop at a match, so of two rows with one number the later wins, just as the
  // later write wins in Build.
  for (int i = 0; i < table.frameCount; ++i)
    if (table.frame[i].step == step) *frame = &table.frame[i];
  for (int i = 0; i < table.contentCount; ++i)
    if (table.content[i].step == step) *content = &table.content[i];
}
