// The gl board tests' fixture: the tutor in its own room through the gl renderer, the entry
// tour stopped and the panel put away, pictures from the board view, how many pixels two
// of them differ in, and lines of board text written. For every picture test of the board's
// text, figures and answers.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/testing/seam_d3d.h"
#include "tests/support/tutor_room.h"

namespace boardgl {

class BoardGlTest : public roomtest::TutorInRoom {
 protected:
  void SetUp() override {
    TutorInRoom::SetUp();
    seam::d3d::UseGlRenderer();
  }
  // LoadIntoRoom, then the entry tour stopped and the panel hidden (the intro's panel would
  // cover the board's middle); the mode is the test's to set.
  static void EnterBoardRoom() {
    LoadIntoRoom();
    if (::testing::Test::HasFatalFailure()) return;
    g_camera->StartTour(0, 0, 0, 0, 0);
    g_panelVisible = 0;
  }
  // One frame from the board view, written as name.png; returns the picture.
  static seam::d3d::BackBuffer Shot(const std::string& name) { return ShotFrom(0, name); }
  // count lines of board text (such as g_boardGrid.testText), each padded with blanks to 15.
  static void WriteLines(char (*text)[16], const char* const* lines, int count) {
    for (int n = 0; n < count; ++n) {
      std::memset(text[n], ' ', 15);
      std::memcpy(text[n], lines[n], std::strlen(lines[n]));
      text[n][15] = '\0';
    }
  }
};

// How many pixels of a rectangle differ clearly (by more than 30 over the three channels).
inline int Changed(const seam::d3d::BackBuffer& a, const seam::d3d::BackBuffer& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++n;
    }
  return n;
}
// The same over the whole picture.
inline int Changed(const seam::d3d::BackBuffer& a, const seam::d3d::BackBuffer& b) {
  return Changed(a, b, 0, 0, a.width, a.height);
}

}  // namespace boardgl
