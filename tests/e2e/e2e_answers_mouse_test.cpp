// A test driven by the mouse alone through the real program: the panel's T button, a test
// number button, the Space button, answers dragged from the palette, the Return button for
// a wrong one, and the modes-off button leaving the test before its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_run.h"

namespace {

namespace fs = std::filesystem;

using e2e::ExactLine;
using e2e::ShotLine;

// Cursor positions on the board plane (the cursor, not the hot spot, picks the panel's
// buttons): the right column's buttons at x 1620 (T y 480, Return 540, Space 600, modes
// off 300), the left column's test 2 at (790, 300). A huge motion puts the cursor at its
// lowest left corner (770, 254), whose hot spot (755, 286) lies 215 left of palette tile
// 0's centre, on its row. Test 2's field is line 5 from column 6: the cell at (1152, 520),
// reached with the cursor at (1167, 488).
constexpr const char* kScript =
    "80000 key O tap\n"
    "82000 mouse -5000 5000\n"
    "82200 mouse 850 -226\n"  // T
    "82400 button 0 down\n"
    "82500 button 0 up\n"
    "84000 mouse -5000 0\n"
    "84200 mouse 20 180\n"  // test 2
    "84400 button 0 down\n"
    "84500 button 0 up\n"
    "85000 mouse 830 -300\n"  // Space
    "85100 screenshot space.png\n"
    "85200 button 0 down\n"
    "85300 button 0 up\n"
    // 4 + 3: the palette's 7 dropped on the field.
    "87000 mouse -5000 5000\n"
    "87200 mouse 509 0\n"
    "87400 button 0 down\n"
    "87600 mouse -112 -234\n"
    "87800 button 0 up\n"
    // 5 + 4: the palette's 8, which waits for the Return button.
    "92000 mouse -5000 5000\n"
    "92200 mouse 551 0\n"
    "92400 button 0 down\n"
    "92600 mouse -154 -234\n"
    "92800 button 0 up\n"
    "93000 mouse 453 -52\n"  // Return
    "93100 screenshot return.png\n"
    "93200 button 0 down\n"
    "93300 button 0 up\n"
    // 6 + 2 shown: the modes-off button leaves the test.
    "97000 mouse 0 240\n"
    "97100 screenshot off.png\n"
    "97200 button 0 down\n"
    "97300 button 0 up\n"
    "99000 close\n";

TEST(E2eAnswersMouse, ATestDrivenByTheMouseAloneAndLeftBeforeItsEnd) {
  const fs::path folder = e2e::FreshFolder("answers_mouse");
  const e2e::RunResult r = e2e::RunBesideContent(folder, kScript);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<std::string> trace = e2e::TraceLines(folder);
  const long space = ShotLine(trace, "space.png");
  const long ret = ShotLine(trace, "return.png");
  const long off = ShotLine(trace, "off.png");
  ASSERT_TRUE(space > 0 && ret > space && off > ret);

  // The T button entered test mode and the number button chose test 2: the Space button
  // loaded it (its first question, not test 1's).
  const long q1 = ExactLine(trace, "debug board line=2 text=\"WHAT IS 4 + 3 ?\"");
  EXPECT_GT(q1, space) << "test 2 was not started by the Space button";
  EXPECT_EQ(ExactLine(trace, "debug board line=4 text=\"   1 +  1 =    \""), -1) << "test 1 was started";

  const long spoken7 = ExactLine(trace, "wave play 0 .\\waveform\\general\\gen0007.wav", q1);
  const long a1 = e2e::FindLine(trace, "debug board answer question=1 ", q1);
  ASSERT_GT(a1, 0);
  EXPECT_TRUE(spoken7 > q1 && spoken7 < a1);
  EXPECT_EQ(trace[a1], "debug board answer question=1 right=1 score=1 wrong=0");

  // The wrong 8 registered only at the Return button.
  const long q2 = ExactLine(trace, "debug board line=2 text=\"WHAT IS 5 + 4 ?\"", a1);
  ASSERT_GT(q2, a1);
  const long spoken8 = ExactLine(trace, "wave play 0 .\\waveform\\general\\gen0008.wav", q2);
  EXPECT_TRUE(spoken8 > q2 && spoken8 < ret);
  const long a2 = e2e::FindLine(trace, "debug board answer question=2 ", q2);
  ASSERT_GT(a2, 0);
  EXPECT_GT(a2, ret) << "the wrong answer registered before the Return button";
  EXPECT_EQ(trace[a2], "debug board answer question=2 right=0 score=1 wrong=1");

  // The modes-off button during question 3 ended the test: the idle status line, no
  // answer and no record.
  const long q3 = ExactLine(trace, "debug board line=2 text=\"WHAT IS 6 + 2 ?\"", a2);
  EXPECT_TRUE(q3 > a2 && q3 < off);
  EXPECT_GT(ExactLine(trace, "debug board status text=\"Q  SCORE  TOTAL            \"", off), off);
  EXPECT_EQ(e2e::FindLine(trace, "debug board answer question=3 "), -1);
  EXPECT_EQ(e2e::FindLine(trace, "debug board result "), -1);
  EXPECT_FALSE(fs::exists(folder / "results.dat"));
}

}  // namespace
