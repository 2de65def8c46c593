// The lessons' in-process runs: a lesson started as its arrival action starts it, then frames
// of the room under the virtual clock, with the board at the first tick of each step and
// after its last tick, and the voice clips played in order.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/seam_sound.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/robot/degree_table.h"
#include "sumroom/room/camera.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/sound_clips.h"
#include "tests/scripts/scripts_room.h"

namespace lessontest {

using Board = std::vector<std::string>;  // ten lines of 16 bytes

// An expected board: the lines that are not 15 blanks; '~' stands for a NUL byte.
struct Expected {
  int                               step;
  std::vector<std::pair<int, const char*>> lines;
};

inline std::string Line16(const char* text15) {
  std::string s(text15);
  for (char& c : s) if (c == '~') c = '\0';
  s.resize(15, ' ');
  s.push_back('\0');
  return s;
}

inline std::string Shown(const std::string& line) {
  std::string s = line;
  for (char& c : s) if (c == '\0') c = '~';
  return "\"" + s + "\"";
}

class LessonRun : public scriptstest::ScriptsInRoom {
 protected:
  std::map<int, Board> boards;     // at the first tick of each step
  std::map<int, Board> lastBoards; // after the last tick of each step
  std::map<int, uint32_t> startMs; // the clock at the first tick of each step

  static Board Snapshot() {
    Board b;
    for (int line = 0; line < LESSON_LINES; ++line) b.emplace_back(g_lessonText[line], LESSON_LINE_SLOT);
    return b;
  }

  // Starts lesson n as its arrival action does and runs frames until it has finished.
  // onFrame, when given, runs after every frame.
  template <typename F>
  void RunLesson(int n, void (*start)(), int maxMs, F onFrame) {
    apptest::WriteSilentWave("waveform\\general\\gen0873.wav", 22050);  // the default clip: one second
    BuildDegreeTable();  // the scales' tilts, as WinMain builds it first
    EnterRoom();
    SetInteractionMode(MODE_LEARN);
    SetLessonNumber(n);
    start();
    for (int t = 0; t < maxMs && g_lessonActive == 1; t += scriptstest::FRAME_MS) {
      Frame();
      const int s = GetScriptStep();
      if (g_lessonActive == 1 && g_scriptStepStarted[s] && !boards.count(s)) {
        boards[s] = Snapshot();
        startMs[s] = timeGetTime();
      }
      if (g_lessonActive == 1) lastBoards[s] = Snapshot();
      onFrame();
    }
    ASSERT_EQ(g_lessonActive, 0) << "lesson " << n << " still runs at step " << GetScriptStep();
  }
  void RunLesson(int n, void (*start)(), int maxMs) {
    RunLesson(n, start, maxMs, [] {});
  }

  void ExpectBoards(const std::vector<Expected>& expected) { ExpectBoardsIn(boards, expected, "first"); }
  // The boards as each step's last tick left them.
  void ExpectLastBoards(const std::vector<Expected>& expected) { ExpectBoardsIn(lastBoards, expected, "last"); }
  void ExpectBoardsIn(std::map<int, Board>& in, const std::vector<Expected>& expected, const char* which) {
    for (const Expected& e : expected) {
      ASSERT_TRUE(in.count(e.step)) << "step " << e.step << " never started";
      Board want(LESSON_LINES, Line16(""));
      for (const auto& [line, text] : e.lines) want[line] = Line16(text);
      for (int line = 0; line < LESSON_LINES; ++line)
        EXPECT_EQ(in[e.step][line], want[line])
            << "step " << e.step << " (" << which << " tick) line " << line << ": " << Shown(in[e.step][line])
            << " wanted " << Shown(want[line]);
    }
  }
  bool Ran(int step) const { return boards.count(step) != 0; }

  // Frames without the render (the camera still moves) until done() holds or ms have passed,
  // so that a picture test draws only the frames it looks at; true when it held.
  template <typename F>
  static bool UndrawnFramesUntil(F done, int ms) {
    for (int t = 0; t < ms; t += scriptstest::FRAME_MS) {
      if (done()) return true;
      seam::RunForMs(scriptstest::FRAME_MS, scriptstest::FRAME_MS);
      UpdateRoomScene(scriptstest::FRAME_MS / 1000.0f);
      D3DMATRIX view;
      if (g_camera) g_camera->UpdateView(&view, scriptstest::FRAME_MS / 1000.0f);  // the flights move here
    }
    return done();
  }

  // A short silent wave behind every general and learn clip id that has a file of its own, so
  // the clips played can be read back by id.
  static void WriteEveryClip(int frames = 11025) {
    std::set<std::string> names;
    char name[SND_NAME_MAX];
    for (int id = 0; id < 1000; ++id) {
      GetGeneralClipName(id, name);
      names.insert(name);
    }
    for (int id = 3000; id < 4000; ++id) {
      GetLearnClipName(id, name);
      names.insert(name);
    }
    for (const std::string& n : names) apptest::WriteSilentWave(n, frames);
  }
  // The voice clips played on channel 0 since the test began: "g<id>" general, "l<id>" learn.
  static std::vector<std::string> ClipsPlayed() {
    std::vector<std::string> out;
    for (const std::string& line : seam::WavesPlayed()) {
      if (line.rfind("0 ", 0) != 0) continue;
      const size_t slash = line.find_last_of('\\');
      std::string file = line.substr(slash == std::string::npos ? 0 : slash + 1);
      const char* kind = file.rfind("gen", 0) == 0 ? "g" : file.rfind("learn", 0) == 0 ? "l" : nullptr;
      if (!kind) continue;
      const size_t digits = file.find_first_of("0123456789");
      // Appended, not joined with +: g++ 12 warns (-Wrestrict) of an overlap in the insert
      // that + makes, which cannot happen.
      out.push_back(std::string(kind).append(std::to_string(std::stoi(file.substr(digits)))));
    }
    return out;
  }
};


}  // namespace lessontest
