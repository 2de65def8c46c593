/*
 * Runs one tick of a help topic on the shared script runner. The topic number picks a table entry
 * and a clock, the steps come from that entry or from the topic's own script, and the runner gets
 * callbacks for text, cues and leaving help mode. The program is rebuilt on each call, so progress
 * between ticks is kept outside it.
 */
#include "sumroom/scripts/help_topics.h"

#include "sumroom/board/board_grid.h"
#include "sumroom/board/board_text.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/camera.h"
#include "sumroom/scripts/help_topic_script.h"
#include "sumroom/shell/mode_entries.h"

// An entry without steps runs the topic's own table (help_topic_script.h); a test may put
// a table of its own in g_helpTopicTables.
const HelpTopicTable g_helpTopicBuiltIn[HELP_TOPIC_COUNT] = {
    {"help1", nullptr, 0}, {"help2", nullptr, 0}, {"help3", nullptr, 0}, {"help4", nullptr, 0},
    {"help5", nullptr, 0}, {"help6", nullptr, 0}, {"help7", nullptr, 0}, {"help8", nullptr, 0},
    {"help9", nullptr, 0}, {"help10", nullptr, 0},
};

// A look that is neither the viewer nor a cell in range leaves the gaze as it was, and a negative
// point leaves the arm alone.
void ActHelpCue(const ScriptCue& cue) {
  if (cue.look == SCRIPT_LOOK_VIEWER) {
    if (g_camera) {
      const D3DVECTOR& eye = g_camera->GetPosition();
      SetRobotLookTarget(eye.x, eye.y, eye.z);
    }
  } else if (cue.look >= 0 && cue.look < BOARD_CELL_COUNT) {
    const D3DVECTOR& cell = g_boardGrid.cellPos[cue.look];
    SetRobotLookTarget(cell.x, cell.y, cell.z);
  }
  if (cue.point >= 0) {
    g_robotAnimator.SetPointTarget(cue.point);
    g_robotAnimator.ApplyPointPose();
  }
}

void RunHelpTopic(int topic) {
  // The range check protects the topic - 1 index used for both the tables and the clocks: topic 10
  // reads entry 9.
  if (topic < 1 || topic > HELP_TOPIC_COUNT || g_helpAwaitingArrival == 1) return;
  const HelpTopicTable& t = g_helpTopicTables[topic - 1];
  const ScriptStep* steps = t.steps ? t.steps : GetHelpTopicSteps(topic);
  // The entry's own count applies only when it brings steps; the 0 in the built-in entries is not
  // used.
  const int         count = t.steps ? t.count : HELP_SCRIPT_STEPS;
  const ScriptProgram program{t.name,       steps, count, &g_helpTopicClocks[topic - 1],
                              LeaveHelpMode, 0,    MapLessonTextToGlyphs, ActHelpCue};
  RunScriptProgram(program);
}

void RunHelpTopicContents() { RunHelpTopic(1); }
void RunHelpTopicGettingStarted() { RunHelpTopic(2); }
void RunHelpTopicHelpMode() { RunHelpTopic(3); }
void RunHelpTopicLearnMode() { RunHelpTopic(4); }
void RunHelpTopicKeyboardTest() { RunHelpTopic(5); }
void RunHelpTopicMouseTest() { RunHelpTopic(6); }
void RunHelpTopicGrid() { RunHelpTopic(7); }
void RunHelpTopicExitAndOff() { RunHelpTopic(8); }
void RunHelpTopicMovingAround() { RunHelpTopic(9); }
void RunHelpTopicWelcome() { RunHelpTopic(10); }
