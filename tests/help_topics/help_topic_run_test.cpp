// The ten help topics run whole in the tutor's room under the virtual clock, with the clips
// the generator made: the steps visited, each step's length against its duration and clip,
// the cue windows, the pages and the end in the off mode with a blank board.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/d3d/d3d_layer.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_sound.h"
#include "platform/win32/windows.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/scripts/help_topic_script.h"
#include "sumroom/scripts/help_topics.h"
#include "sumroom/shell/mode_entries.h"
#include "tests/scripts/scripts_room.h"

namespace {

namespace fs = std::filesystem;
using scriptstest::FRAME_MS;

struct Visit {
  int      step;
  uint32_t start;  // layer ms of the step's first tick
  uint32_t length;
};

struct Sample {  // one frame of the run
  int      step;
  uint32_t now;
  int      pointTarget;
  D3DVECTOR look;
};

struct TopicRun {
  std::vector<Visit>  visits;
  std::vector<Sample> samples;
  std::map<int, std::vector<std::string>> pages;  // the board after each step's first tick
  uint32_t start = 0, end = 0;
};

// Length in ms of a canonical 22050 Hz, 16-bit mono clip as the generator writes it.
uint32_t ClipMs(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  char header[44];
  in.read(header, sizeof header);
  uint32_t bytes;
  std::memcpy(&bytes, header + 40, 4);
  return static_cast<uint32_t>(bytes * 1000ull / (22050 * 2));
}

std::vector<std::string> Board() {
  std::vector<std::string> out;
  for (int k = 0; k < LESSON_LINES; ++k) out.emplace_back(g_lessonText[k], 15);
  return out;
}

std::string Padded(const char* s) {
  std::string out(s ? s : "");
  out.resize(15, ' ');
  return out;
}

class HelpTopicRun : public scriptstest::ScriptsInRoom {
 protected:
  void SetUp() override {
    ScriptsInRoom::SetUp();
    const fs::path generated = fs::path(SUMROOM_BINARY_DIR) / "play" / "waveform";
    ASSERT_TRUE(fs::exists(generated)) << "the generated clips are missing: " << generated;
    for (const char* kind : {"general", "help"}) {
      fs::create_directories(fs::path("waveform") / kind);
      fs::copy(generated / kind, fs::path("waveform") / kind,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }

  // The clip a help id plays: its own file, else the default clip.
  static uint32_t HelpClipMs(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "help%04d.wav", id);
    const fs::path own = fs::path("waveform") / "help" / name;
    return fs::exists(own) ? ClipMs(own) : ClipMs(fs::path("waveform") / "general" / "gen0873.wav");
  }

  // Opens the topic as the help entry does and runs frames until help has ended.
  static TopicRun RunTopic(int topic, int limitMs = 400000) {
    TopicRun run;
    EnterHelpMode(topic);
    bool started = FramesUntil([] { return g_helpActive == 1; }, 10000);
    EXPECT_TRUE(started);
    if (!started) return run;
    uint32_t seen[SCRIPT_MAX_STEPS] = {};
    for (int t = 0; t < limitMs && g_helpActive == 1; t += FRAME_MS) {
      Frame();
      const uint32_t now = timeGetTime();
      if (run.visits.empty()) run.start = now;
      for (int s = 0; s < HELP_SCRIPT_STEPS; ++s) {
        if (g_scriptStepStarted[s] == 1 && seen[s] == 0) {
          if (!run.visits.empty()) run.visits.back().length = now - run.visits.back().start;
          run.visits.push_back({s, now, 0});
          run.pages[s] = Board();
        }
        seen[s] = g_scriptStepStarted[s];
      }
      run.samples.push_back({GetScriptStep(), now, g_robotAnimator.pointTarget, GetRobotLookTarget()});
    }
    run.end = timeGetTime();
    if (!run.visits.empty()) run.visits.back().length = run.end - run.visits.back().start;
    return run;
  }
};

struct RunCase {
  const char* name;
  int         topic;
};

class HelpTopicWholeRun : public HelpTopicRun, public ::testing::WithParamInterface<RunCase> {};

// Every numbered step in order, each as long as the longer of its duration and its clip (and
// no more than the frames the advance takes), the pages as the table gives them, and the end.
TEST_P(HelpTopicWholeRun, StepsLengthsPagesAndTheEnd) {
  const int topic = GetParam().topic;
  const HelpTopicScript& table = *GetHelpTopicScript(topic);
  EnterRoom();
  const TopicRun run = RunTopic(topic);
  ASSERT_FALSE(run.visits.empty());

  std::vector<int> expected, visited;
  for (int s = 0; s < HELP_SCRIPT_STEPS; ++s) {
    const HelpStep* f;
    const HelpContent* p;
    FindHelpStep(table, s, &f, &p);
    if (f || p) expected.push_back(s);
  }
  for (const Visit& v : run.visits) visited.push_back(v.step);
  EXPECT_EQ(visited, expected);

  constexpr uint32_t kSlack = 3 * FRAME_MS + 40;  // the advance's tick, the next first tick, the mixer
  std::vector<std::string> board(LESSON_LINES, std::string(15, ' '));
  uint32_t content = 0;
  for (const Visit& v : run.visits) {
    const HelpStep* f;
    const HelpContent* p;
    FindHelpStep(table, v.step, &f, &p);
    if (p) {
      const uint32_t want = std::max(p->duration, HelpClipMs(p->clip));
      EXPECT_GE(v.length, want) << "step " << v.step;
      EXPECT_LE(v.length, want + kSlack) << "step " << v.step;
      content += v.length;
      for (int k = 0; k < HELP_BOARD_LINES; ++k)
        if (p->lines[k]) board[k] = Padded(p->lines[k]);
      EXPECT_EQ(run.pages.at(v.step), board) << "step " << v.step;
    } else if (f->kind == HELP_STEP_GOTO || f->kind == HELP_STEP_IDLE_GOTO) {
      EXPECT_EQ(v.length, static_cast<uint32_t>(FRAME_MS)) << "step " << v.step;
    } else {
      const uint32_t least = f->kind == HELP_STEP_START ? 100 : f->duration;
      EXPECT_GE(v.length, least) << "step " << v.step;
      if (f->kind == HELP_STEP_START || f->kind == HELP_STEP_WELCOME) board = run.pages.at(v.step);
    }
  }
  std::printf("help topic %d: %u ms from step 0 to the off mode, %u ms of content steps\n", topic,
              run.end - run.start, content);

  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  EXPECT_EQ(GetHelpTopic(), 0);
  EXPECT_EQ(IsScriptRunning(), 0);
  EXPECT_EQ(Board(), std::vector<std::string>(LESSON_LINES, std::string(15, ' ')));
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpTopicWholeRun,
                         ::testing::Values(RunCase{"Contents", 1}, RunCase{"GettingStarted", 2},
                                           RunCase{"HelpMode", 3}, RunCase{"LearnMode", 4},
                                           RunCase{"KeyboardTest", 5}, RunCase{"MouseTest", 6},
                                           RunCase{"Grid", 7}, RunCase{"ExitAndOff", 8},
                                           RunCase{"MovingAround", 9}, RunCase{"Welcome", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// H in the off mode: the menu, the arm moving from 28 to 149 just after 4000 ms into step 13,
// and the greeting clip played again when the topic is opened a second time.
TEST_F(HelpTopicRun, ContentsMenuTheArmsCueAndTheGreetingAgain) {
  EnterRoom();
  const TopicRun first = RunTopic(1);
  const std::vector<std::string> menu = {
      Padded("1 CONTENTS"),  Padded("2 QUICK START"), Padded("3 HELP MODE"),   Padded("4 LEARN MODE"),
      Padded("TEST USING THE"), Padded("5   KEYBOARD"), Padded("6   MOUSE"), Padded("7 THE GRID"),
      Padded("8 EXIT AND OFF"), Padded("9 MOVING AROUND")};
  ASSERT_TRUE(first.pages.count(11));
  EXPECT_EQ(first.pages.at(11), menu);

  const auto v13 = std::find_if(first.visits.begin(), first.visits.end(), [](const Visit& v) { return v.step == 13; });
  ASSERT_NE(v13, first.visits.end());
  uint32_t last28 = 0, first149 = 0;
  for (const Sample& s : first.samples) {
    if (s.step != 13) continue;
    const uint32_t t = s.now - v13->start;
    if (s.pointTarget == 28) last28 = t;
    if (s.pointTarget == 149 && first149 == 0) first149 = t;
  }
  EXPECT_LE(last28, 4000u);
  EXPECT_GT(first149, 4000u);
  EXPECT_LE(first149, 4000u + FRAME_MS);

  RunTopic(1);
  const std::vector<std::string> played = seam::WavesPlayed();
  EXPECT_EQ(std::count_if(played.begin(), played.end(),
                          [](const std::string& w) { return w.find("gen0820.wav") != std::string::npos; }),
            2);
}

// The welcome board: its ten lines while the first clip plays, the clips' files in order
// (3092 has no recording and plays the default clip).
TEST_F(HelpTopicRun, WelcomeBoardAndItsClips) {
  EnterRoom();
  const size_t before = seam::WavesOpened().size();
  const TopicRun run = RunTopic(HELP_TOPIC_WELCOME);
  const std::vector<std::string> welcome = {
      Padded("    WELCOME"),   Padded("     MATH"),     Padded("    STUDENT"), Padded("      TO"),
      Padded("  SUMSPROUT"),   Padded("  ADDITION ON"), Padded("  ZEPHYRSTEAD"), Padded(""),
      Padded(" TOBIAS WENDELL"), Padded("   KESTRAVON")};
  ASSERT_TRUE(run.pages.count(9));
  EXPECT_EQ(run.pages.at(2), welcome);
  EXPECT_EQ(run.pages.at(9), welcome);

  std::vector<std::string> opened = seam::WavesOpened();
  opened.erase(opened.begin(), opened.begin() + static_cast<long>(before));
  std::vector<std::string> voice;
  for (const std::string& w : opened)
    if (w.find("help30") != std::string::npos || w.find("gen0873") != std::string::npos) voice.push_back(w);
  ASSERT_GE(voice.size(), 3u);
  EXPECT_NE(voice[0].find("help3090.wav"), std::string::npos) << voice[0];
  EXPECT_NE(voice[1].find("help3091.wav"), std::string::npos) << voice[1];
  EXPECT_NE(voice[2].find("gen0873.wav"), std::string::npos) << voice[2];
}

// A topic chosen while another runs and the camera must fly: nothing is ticked on the old
// topic's step meanwhile, and the new topic starts at its step 0 on arrival.
TEST_F(HelpTopicRun, ATopicSwitchedDuringTheFlightOpensTheNewTopic) {
  EnterRoom();
  EnterHelpMode(3);
  ASSERT_TRUE(FramesUntil([] { return g_helpActive == 1 && GetScriptStep() == 11; }, 30000));
  g_camera->position.x += 600.0f;  // off the help view, so that the opening needs a flight
  OpenHelpTopic(7);
  Frame();
  EXPECT_EQ(GetInteractionMode(), MODE_HELP);
  EXPECT_EQ(GetHelpTopic(), 7);
  ASSERT_TRUE(FramesUntil([] { return g_helpAwaitingArrival == 0; }, 5000));
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 10 && g_scriptStepStarted[10] == 1; }, 30000));
  EXPECT_EQ(GetInteractionMode(), MODE_HELP);
  EXPECT_EQ(Board()[0], Padded("THE GRID"));
  EXPECT_EQ(Board()[3], Padded("A BOX OR GRID"));
}

// Pictures of three pages with the robot pointing, through the gl renderer: the help menu
// (arm at 28), the school topics (arm at 146) and the grid options (arm at 146 from 5000 ms).
TEST_F(HelpTopicRun, PicturesOfThreePagesWithTheRobotPointing) {
  seam::d3d::UseGlRenderer();
  EnterRoom();
  const std::string dir = std::string(SUMROOM_BINARY_DIR) + "/help_topic_shots";
  fs::create_directories(dir);
  struct Shot { int topic, step, msInto; };
  for (const Shot& shot : {Shot{1, 13, 1500}, Shot{2, 11, 1500}, Shot{7, 12, 5500}}) {
    EnterHelpMode(shot.topic);
    const int s = shot.step;
    ASSERT_TRUE(FramesUntil([s] { return g_helpActive == 1 && GetScriptStep() == s && g_scriptStepStarted[s] == 1; },
                            60000))
        << shot.topic;
    FramesUntil([] { return false; }, shot.msInto);  // the arm reaches its cell
    const std::string name = dir + "/help_topic" + std::to_string(shot.topic) + "_step" + std::to_string(s) + ".png";
    EXPECT_TRUE(platform::d3d::SaveScreenshot(name));
    EXPECT_GT(fs::file_size(name), 20000u) << name;
    LeaveHelpMode();
    ASSERT_TRUE(FramesUntil([] { return GetRobotAction() == ACTION_IDLE; }, 10000));
  }
}

}  // namespace
