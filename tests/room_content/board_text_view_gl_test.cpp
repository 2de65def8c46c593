// The generated content as a pupil sees it: a question's arithmetic on the board from the
// board view at 800 x 600, and the room around it from the views a pupil sees most. The
// pictures are written into the build tree to be looked at; the pixel checks hold the board's
// legibility: every character a separate patch of chalk, numbers closer knit than words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d/d3d_layer.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_text.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/board/question_record.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/shell/state_chain.h"
#include "sumroom/shell/winmain.h"
#include "tests/board_gl/board_gl_fixture.h"

namespace {

class BoardTextView : public boardgl::BoardGlTest {
 protected:
  void EnterRoomWithQuestion(const char* const (&lines)[10]) {
    EnterBoardRoom();
    if (HasFatalFailure()) return;
    g_interactionMode = MODE_TEST;
    auto* q = new QuestionRecord{};
    for (int n = 0; n < 10; ++n) q->lineRole[n] = LINE_ROLE_TEXT, q->lineDirection[n] = 1;
    g_board->questions[0] = q;
    WriteLines(g_boardGrid.testText, lines, 10);
    ASSERT_EQ(g_board->LayoutQuestionCells(0), 1);
    g_board->testState = TEST_RUNNING;
    for (int n = 0; n < 10; ++n) g_board->lineFlags[n] = lines[n][0] != '\0';
    g_board->MapTextToGlyphs();
    SetGridStyle(0);
  }
};

bool Chalk(const seam::d3d::BackBuffer& b, int x, int y) {
  const auto p = b.At(x, y);
  return p[0] > 140 && p[1] > 140 && p[2] > 110;
}

// The board's face in the board view at 800 x 600, below the status line and above the
// keypad line.
constexpr int kFaceX0 = 96, kFaceX1 = 704, kFaceY0 = 64, kFaceY1 = 420;

// The rows of the face that hold chalk, grouped into bands (one per text line), top first.
std::vector<std::pair<int, int>> ChalkBands(const seam::d3d::BackBuffer& b) {
  std::vector<std::pair<int, int>> bands;
  int start = -1;
  for (int y = kFaceY0; y <= kFaceY1; ++y) {
    int n = 0;
    for (int x = kFaceX0; x < kFaceX1; ++x) n += Chalk(b, x, y);
    if (n > 0 && start < 0) start = y;
    if (n == 0 && start >= 0) bands.push_back({start, y}), start = -1;
  }
  return bands;
}

// The runs of columns holding chalk within a band: one run per character when none touch.
struct InkRun { int x0, x1; };
constexpr int kPointWidth = 8;  // a decimal point's run is narrower than this
std::vector<InkRun> ChalkRuns(const seam::d3d::BackBuffer& b, std::pair<int, int> band) {
  std::vector<InkRun> runs;
  int start = -1;
  for (int x = kFaceX0; x < kFaceX1; ++x) {
    bool any = false;
    for (int y = band.first; y < band.second && !any; ++y) any = Chalk(b, x, y);
    if (any && start < 0) start = x;
    if (!any && start >= 0) runs.push_back({start, x}), start = -1;
  }
  return runs;
}

TEST_F(BoardTextView, ArithmeticReadsCharacterByCharacterFromTheBoardView) {
  const char* const lines[10] = {"12.5 + 3 = 15.5", "", "MWNX 10 - 4", "", "", "", "", "", "", ""};
  EnterRoomWithQuestion(lines);
  const auto b = ShotFrom(0, "content_board_test_view");
  ASSERT_EQ(b.width, 800);
  const auto bands = ChalkBands(b);
  ASSERT_EQ(bands.size(), 2u);
  struct Case {
    int band;
    int characters;          // non-blank cells, each its own patch of chalk
    std::vector<int> words;  // characters per word, left to right
  };
  const Case cases[] = {{0, 11, {4, 1, 1, 1, 4}}, {1, 8, {4, 2, 1, 1}}};
  for (const Case& c : cases) {
    const auto runs = ChalkRuns(b, bands[c.band]);
    ASSERT_EQ(int(runs.size()), c.characters) << "line " << c.band;
    auto width = [&](int k) { return runs[k].x1 - runs[k].x0; };
    int widestInWord = 0, narrowestBetween = 1 << 20, i = 0;
    for (size_t w = 0; w < c.words.size(); ++w) {
      for (int k = i + 1; k < i + c.words[w]; ++k) {
        const int gap = runs[k].x0 - runs[k - 1].x1;
        widestInWord = std::max(widestInWord, gap);
        // Two neighbours of a word (a decimal point aside) stand closer than either is wide,
        // so that "12" reads as twelve and not as one and two.
        if (width(k) > kPointWidth && width(k - 1) > kPointWidth) {
          EXPECT_LT(gap, std::min(width(k), width(k - 1))) << "line " << c.band << ", characters " << k - 1 << " and " << k;
        }
      }
      i += c.words[w];
      if (w + 1 < c.words.size()) narrowestBetween = std::min(narrowestBetween, runs[i].x0 - runs[i - 1].x1);
    }
    // Within a word the gaps are much narrower than where a blank cell stands.
    EXPECT_LT(widestInWord * 2, narrowestBetween) << "line " << c.band;
  }
}

TEST_F(BoardTextView, TheRoomWithAQuestionOnTheBoardFromThePupilsViews) {
  const char* const lines[10] = {"WHAT IS", "", "12.5 + 3 = ?", "", "7 * 8 = 56", "", "MWNX 10 - 4", "", "", ""};
  EnterRoomWithQuestion(lines);
  for (int preset : {0, 2, 12}) {
    const auto b = ShotFrom(preset, "content_room_preset_" + std::to_string(preset));
    EXPECT_EQ(b.width, 800) << preset;
  }
  EXPECT_EQ(g_errorText, nullptr);
}

// The docking bay's door from the middle of the room: a steel panel with a window and a
// hazard stripe in a blue painted frame (the board's frame shows the same paint).
TEST_F(BoardTextView, TheBayDoorFromTheRoom) {
  const char* const lines[10] = {"", "", "", "", "", "", "", "", "", ""};
  EnterRoomWithQuestion(lines);
  g_camera->position = {1300, 420, 1100};
  g_camera->angles = {-0.03f, 2.165f, 0};
  UpdateRoomScene(0.016f);
  RenderRoomScene(0.016f);
  EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/content_room_door.png"));
  seam::d3d::BackBuffer b;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(b));
  auto share = [&](int x0, int y0, int x1, int y1, auto is) {
    int hit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) hit += is(b.At(x, y));
    return float(hit) / float((x1 - x0) * (y1 - y0));
  };
  auto yellow = [](auto p) { return p[0] > 170 && p[1] > 120 && p[2] < 90; };
  auto glass = [](auto p) { return p[2] > p[0] + 30 && p[2] > 50 && p[0] < 90; };
  auto steel = [](auto p) { return std::abs(p[0] - p[2]) < 24 && p[0] > 120; };
  auto paint = [](auto p) { return p[2] > p[0] + 60 && p[2] > p[1] + 30; };
  EXPECT_GT(share(370, 398, 450, 426, yellow), 0.3f);  // the hazard stripe across the door's foot
  EXPECT_GT(share(385, 218, 435, 270, glass), 0.9f);   // the window in its upper panel
  EXPECT_GT(share(372, 325, 450, 380, steel), 0.9f);   // grey steel, not wood, between them
  EXPECT_GT(share(330, 160, 355, 430, paint), 0.9f);   // and the blue frame the board shares
  EXPECT_EQ(g_errorText, nullptr);
}

}  // namespace
