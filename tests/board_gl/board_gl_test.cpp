// The board's text through the gl renderer in the tutor's own room: a full lesson board, a
// question with its grid lines, and the hover help on the panel beside the board. Each
// picture is written into the build tree to be looked at; pixel checks guard the essentials.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/d3d/d3d_layer.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_text.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/board/question_record.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/intro_scene.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/shell/state_chain.h"
#include "sumroom/shell/winmain.h"
#include "tests/board_gl/board_gl_fixture.h"

namespace {

using BoardGl = boardgl::BoardGlTest;

using boardgl::Changed;

TEST_F(BoardGl, AFullLessonBoardShowsTenLines) {
  EnterBoardRoom();
  g_interactionMode = MODE_LEARN;
  const auto empty = Shot("board_lesson_empty");
  const char* const lines[10] = {"ADDING TO 20", "", "  7 + 5 = 12", "  8 + 6 = 14", " 9 + 9 = ]]]",
                                 "TICK : CROSS ;", "SMALL !(", "ABCDEFGHIJKLMNO", "PQRSTUVWXYZ?<>", "0123456789-.*/="};
  WriteLines(g_lessonText, lines, 10);
  SetGlyphLayoutMode(GLYPHS_GRID);
  LayoutLessonCells();
  for (int n = 0; n < 10; ++n) g_board->lineFlags[n] = 1;
  MapLessonTextToGlyphs();
  const auto full = Shot("board_lesson_full");
  ASSERT_EQ(full.width, empty.width);
  // Every line leaves its mark on the board's face, from the top line to the bottom one.
  const int top = full.height / 5, bottom = full.height * 4 / 5;
  for (int band = 0; band < 4; ++band) {
    const int y0 = top + (bottom - top) * band / 4;
    EXPECT_GT(Changed(full, empty, full.width / 5, y0, full.width * 4 / 5, y0 + (bottom - top) / 4), 200) << band;
  }
}

TEST_F(BoardGl, AQuestionShowsItsTextMarksAndGridLines) {
  EnterBoardRoom();
  g_interactionMode = MODE_TEST;
  auto* q = new QuestionRecord{};
  for (int n = 0; n < 10; ++n) {
    q->lineRole[n] = LINE_ROLE_TEXT;
    q->lineDirection[n] = 1;
    q->smallDigitCorner[n] = 1;
  }
  q->lineRole[8] = LINE_ROLE_ANSWER;
  q->lineDirection[8] = 0;
  g_board->questions[0] = q;
  const char* const lines[10] = {"ADD THE NUMBERS", "", "    2 3 4", "", "    1 5 8", "", "", "", "  3 9 2", ""};
  WriteLines(g_boardGrid.testText, lines, 10);
  ASSERT_EQ(g_board->LayoutQuestionCells(0), 1);
  g_board->LayoutStatusLine();
  g_board->testState = TEST_RUNNING;
  for (int n : {0, 2, 4, 8}) g_board->lineFlags[n] = 1;
  std::memcpy(g_board->statusText, "Q 3SCORE 2TOTAL10", 17);
  g_board->statusText[17 + 8] = ':';
  g_board->MapTextToGlyphs();
  g_board->MapStatusToGlyphs();
  g_smallDigitGlyphs[4 * 15 + 4] = g_smallDigitModels[1];
  g_board->smallDigitLineFlags[4] = 1;
  SetGridLinePreset(2);
  const auto withGrid = Shot("board_question_grid");
  SetGridStyle(0);
  const auto noGrid = Shot("board_question_no_grid");
  // The rule under line 1 crosses the board's width.
  EXPECT_GT(Changed(withGrid, noGrid, 0, 0, withGrid.width, withGrid.height), 300);
}

TEST_F(BoardGl, ThePanelBesideTheBoardShowsTheHoverHelp) {
  EnterBoardRoom();
  g_interactionMode = MODE_OFF;
  PlaceTextPanel(PANEL_ON_BOARD);
  const auto hidden = Shot("board_panel_hidden");
  ShowHoverHelp(1620, 700);
  ASSERT_EQ(g_panelVisible, 1);
  const auto shown = Shot("board_panel_hover_insert");
  EXPECT_GT(Changed(shown, hidden, 0, 0, shown.width, shown.height), 2000);
}

// The loading screen and the intro's credit pages, seen as the intro flight sees them.
class IntroPanelGl : public BoardGl {
 protected:
  seam::d3d::BackBuffer IntroShot(const std::string& name) {
    RenderIntroScene(0.016f);
    EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/" + name + ".png"));
    seam::d3d::BackBuffer b;
    EXPECT_TRUE(seam::d3d::ReadBackBuffer(b));
    return b;
  }
  // Pixels of the middle of the picture, where the panel stands, brighter than the sky.
  static int BrightPixels(const seam::d3d::BackBuffer& b) {
    int n = 0;
    for (int y = b.height / 4; y < b.height * 3 / 4; ++y)
      for (int x = b.width / 8; x < b.width * 7 / 8; ++x) {
        const auto p = b.At(x, y);
        if (p[0] + p[1] + p[2] > 450) ++n;
      }
    return n;
  }
};

TEST_F(IntroPanelGl, TheLoadingScreenShowsItsLines) {
  ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  seam::RunForMs(2500, 5);
  ASSERT_EQ(GetAppState(), APP_STATE_LOADING);
  EXPECT_EQ(std::string(g_panelText[0], 17), "    LOADING      ");
  const auto shot = IntroShot("intro_loading");
  EXPECT_GT(BrightPixels(shot), 1500);
}

TEST_F(IntroPanelGl, EachCreditPageStandsAheadOfTheCamera) {
  ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  ASSERT_TRUE(apptest::RunToIntro(5));
  g_camera->StartTour(0, 0, 0, 0, 0);
  for (int page = 1; page <= 4; ++page) {
    g_creditPage = page;
    ShowCreditPage(page);
    // Ahead of the camera along +x, level with the panel's middle lines.
    const D3DVECTOR& shift = g_creditPanelOffsets[page];
    const D3DVECTOR& cell = g_panelCellPos[21 + 7];
    g_camera->position = {cell.x + shift.x - 520, cell.y + shift.y - 20, cell.z + shift.z};
    g_camera->angles = {0, -1.5707964f, 0};
    const auto shot = IntroShot("intro_credit_page_" + std::to_string(page));
    if (page != 3) {  // page 3 is blank
      EXPECT_GT(BrightPixels(shot), 800) << page;
    }
  }
}

// The last page greets the pupil on the door, where the room tour starts.
TEST_F(IntroPanelGl, ThePleaseEnterPageStandsOnTheDoor) {
  ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  ASSERT_TRUE(apptest::RunToIntro(5));
  ASSERT_EQ(FinishIntro(1, TOPIC_ADDITION), 1);
  g_camera->StartTour(0, 0, 0, 0, 0);
  ASSERT_EQ(g_panelPlacement, PANEL_INTRO);
  ShowCreditPage(5);
  g_panelVisible = 1;
  const D3DVECTOR& cell = g_panelCellPos[21 + 7];
  g_camera->position = {cell.x - 520, cell.y - 20, cell.z};
  g_camera->angles = {0, -1.5707964f, 0};
  UpdateRoomScene(0.016f);
  RenderRoomScene(0.016f);
  EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/intro_credit_page_5.png"));
  seam::d3d::BackBuffer b;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(b));
  EXPECT_GT(BrightPixels(b), 800);
}

}  // namespace
