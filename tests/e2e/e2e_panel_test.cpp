// The panel's modes-off button through the real program in the modes that take the cursor
// away: the cursor is left on the button in the off mode, H starts help and a click ends
// it; L starts a lesson and another click ends that. Pictured through the gl renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_run.h"

namespace {

namespace fs = std::filesystem;

using e2e::ExactLine;
using e2e::ShotLine;

// The lines at or after from, before to (-1: the end), that start with prefix.
long countFrom(const std::vector<std::string>& trace, const std::string& prefix, long from, long to = -1) {
  long n = 0;
  const long end = to < 0 ? static_cast<long>(trace.size()) : to;
  for (long i = from < 0 ? 0 : from; i < end; ++i) n += trace[i].rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

// A huge motion puts the cursor at its lowest left corner (770, 254); the modes-off button
// of the right column is at (1620, 300). Help and learn do not move the cursor: the clicks
// land where it was left. H and L act only in the off mode, so each start after a click
// shows that the click left the mode before it.
constexpr const char* kInput =
    "80000 key O tap\n"
    "82000 mouse -5000 5000\n"
    "82200 mouse 850 -46\n"
    "83000 key H tap\n"
    "91200 mouse 300 200\n"  // moves nothing in help
    "91500 button 0 down\n"
    "91600 button 0 up\n"
    "94000 key L tap\n"
    "101500 button 0 down\n"
    "101600 button 0 up\n"
    "104000 key H tap\n";

TEST(E2ePanel, ModesOffClickedInHelpAndInALessonLeavesEach) {
  const e2e::StepShot shots[] = {
      {82600, "off_hover.png", "debug script help10 step 0", "debug script help1 step 0"},
      {91000, "help.png", "debug script help1 step 0", nullptr},
      {93500, "help_left.png", "debug script help1 step 0", "debug lesson 1 step 0"},
      {101000, "lesson.png", "debug lesson 1 step 0", nullptr},
      {103500, "lesson_left.png", "debug lesson 1 step 0", nullptr},
  };
  const fs::path folder = e2e::FreshFolder("panel_modes_off");
  e2e::RunForPictures(folder, kInput, shots, 106000);
  const std::vector<std::string> trace = e2e::TraceLines(folder);
  const long help = ShotLine(trace, "help.png");
  const long helpLeft = ShotLine(trace, "help_left.png");
  const long lesson = ShotLine(trace, "lesson.png");
  const long lessonLeft = ShotLine(trace, "lesson_left.png");
  ASSERT_TRUE(help > 0 && helpLeft > help && lesson > helpLeft && lessonLeft > lesson);

  // Help topic 1 ran up to the click and stopped there, far from its end; L then started
  // lesson 1, which only the off mode allows.
  const long helpStart = ExactLine(trace, "debug script help1 step 0");
  ASSERT_TRUE(helpStart > 0 && helpStart < help);
  EXPECT_EQ(ExactLine(trace, "debug script help1 step 51", helpStart), -1) << "help ran to its end";
  const long lessonStart = ExactLine(trace, "debug lesson 1 step 0", helpLeft);
  ASSERT_TRUE(lessonStart > helpLeft && lessonStart < lesson) << "help was not left: L did not start the lesson";
  EXPECT_EQ(countFrom(trace, "debug script help1 ", helpLeft, lessonStart), 0);

  // The lesson ran up to the second click and stopped; the second H started help again.
  const long helpAgain = ExactLine(trace, "debug script help1 step 0", lessonLeft);
  ASSERT_GT(helpAgain, lessonLeft) << "the lesson was not left: H did not start help";
  EXPECT_EQ(countFrom(trace, "debug lesson ", lessonLeft), 0) << "the lesson, or the next one, went on";
}

}  // namespace
