// The real program driven by keys from the off mode: the settings it saves at exit, the
// panel's lights in each mode, help, the keyboard guide and a lesson interrupted by a
// keypad choice. Every run first lets the opening and the entry walk play, then O ends
// the welcome board (at 80 s it is on its first page).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e_run.h"

namespace {

namespace fs = std::filesystem;

using e2e::Int32At;
using e2e::ShotLine;

// The lines of the trace from index from on that start with prefix.
std::vector<std::string> linesFrom(const std::vector<std::string>& trace, long from, const std::string& prefix) {
  std::vector<std::string> out;
  for (long i = from < 0 ? 0 : from; i < static_cast<long>(trace.size()); ++i)
    if (trace[i].rfind(prefix, 0) == 0) out.push_back(trace[i]);
  return out;
}

TEST(E2eModes, SettingsSavedAtExitHoldWhatTheKeysChanged) {
  const fs::path folder = e2e::FreshFolder("modes_settings");
  e2e::CopyPlayContent(folder);
  // Depth three times, manual answers, insert mode, then the test view with the test folder
  // stepped twice, back to the off mode, and out.
  const e2e::RunResult r = e2e::RunScripted(folder,
                                            "80000 key O tap\n"
                                            "81000 key D tap\n"
                                            "81500 key D tap\n"
                                            "82000 key D tap\n"
                                            "82500 key M tap\n"
                                            "83000 key INSERT tap\n"
                                            "83500 key T tap\n"
                                            "88000 key F tap\n"
                                            "88500 key F tap\n"
                                            "89000 key O tap\n"
                                            "91000 key ESCAPE tap\n",
                                            {});
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;

  const std::string record = e2e::ReadText(folder / "userdata.dat");
  const std::string first = e2e::DefaultUserData();
  ASSERT_EQ(record.size(), 804u);
  ASSERT_EQ(first.size(), 804u);
  struct Field {
    size_t  offset;
    int32_t value;
  };
  // version, test folder, board depth, colour scheme, insert, manual answer, user slot, store
  const Field changed[] = {{0, 2}, {4, 2}, {36, 5}, {40, 0}, {44, 1}, {48, 1}, {60, 1}, {64, 1}};
  std::set<size_t> checked;
  for (const Field& f : changed) {
    EXPECT_EQ(Int32At(record, f.offset), f.value) << "offset " << f.offset;
    for (size_t i = 0; i < 4; ++i) checked.insert(f.offset + i);
  }
  for (size_t i = 0; i < record.size(); ++i) {
    if (checked.count(i)) continue;
    EXPECT_EQ(record[i], first[i]) << "byte " << i;
  }
}

TEST(E2eModes, PanelLightsFollowTheMode) {
  // The lights of each mode, pictured once its view is reached.
  const e2e::StepShot shots[] = {
      {84000, "off.png", "debug script help10 step 0", nullptr},
      {89000, "test.png", "debug script help10 step 0", nullptr},
      {98000, "help.png", "debug script help1 step 0", nullptr},
      {107000, "learn.png", "debug lesson 1 step 0", nullptr},
  };
  e2e::RunForPictures(e2e::FreshFolder("modes_lights"),
                      "80000 key O tap\n"
                      "84500 key T tap\n"
                      "89500 key O tap\n"
                      "93000 key H tap\n"
                      "98500 key O tap\n"
                      "102000 key L tap\n"
                      "107500 key O tap\n",
                      shots, 110000);
}

TEST(E2eModes, HelpTheKeyboardGuideAndALessonAnswerTheirKeys) {
  const fs::path folder = e2e::FreshFolder("modes_keys");
  e2e::CopyPlayContent(folder);
  // The screenshot lines mark moments in the trace (the null renderer writes no picture).
  const e2e::RunResult r = e2e::RunScripted(folder,
                                            "80000 key O tap\n"
                                            "81000 key H tap\n"
                                            "100000 key O tap\n"
                                            "100100 screenshot help_left.png\n"
                                            "103000 key K tap\n"
                                            "111000 key T tap\n"
                                            "111100 screenshot guide_t.png\n"
                                            "225000 key K tap\n"
                                            "240000 key O tap\n"
                                            "240100 screenshot guide_left.png\n"
                                            "245000 key L tap\n"
                                            "262000 key NUMPAD5 tap\n"
                                            "262100 screenshot lesson_left.png\n"
                                            "290000 close\n",
                                            {});
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<std::string> trace = e2e::TraceLines(folder);
  const long helpLeft = ShotLine(trace, "help_left.png");
  const long guideT = ShotLine(trace, "guide_t.png");
  const long guideLeft = ShotLine(trace, "guide_left.png");
  const long lessonLeft = ShotLine(trace, "lesson_left.png");
  ASSERT_TRUE(helpLeft > 0 && guideT > helpLeft && guideLeft > guideT && lessonLeft > guideLeft);

  // H started help topic 1, and O stopped it: no step of it after the O.
  const std::vector<std::string> help = linesFrom(trace, 0, "debug script help1 ");
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.front(), "debug script help1 step 0");
  EXPECT_TRUE(linesFrom(trace, helpLeft, "debug script help1 ").empty());

  // T during step 11 of the guide: step 12 still runs, then 13 jumps to 39.
  const long guide = e2e::FindLine(trace, "debug script keyguide step 0", helpLeft);
  ASSERT_GT(guide, helpLeft);
  const long step11 = e2e::FindLine(trace, "debug script keyguide step 11", guide);
  ASSERT_TRUE(step11 > guide && step11 < guideT) << "T came outside step 11";
  const std::vector<std::string> afterT = linesFrom(trace, guideT, "debug script keyguide ");
  ASSERT_GE(afterT.size(), 3u);
  EXPECT_EQ(afterT[0], "debug script keyguide step 12");
  EXPECT_EQ(afterT[1], "debug script keyguide step 13");
  EXPECT_EQ(afterT[2], "debug script keyguide step 39");

  // The second guide started at K and stopped at once at O.
  const long second = e2e::FindLine(trace, "debug script keyguide step 0", guideT);
  ASSERT_TRUE(second > guideT && second < guideLeft);
  EXPECT_TRUE(linesFrom(trace, guideLeft, "debug script keyguide ").empty());

  // L started lesson 1; keypad 5 stopped it, and no other lesson of the chain followed.
  const long lesson = e2e::FindLine(trace, "debug lesson 1 step 0", guideLeft);
  ASSERT_TRUE(lesson > guideLeft && lesson < lessonLeft);
  EXPECT_TRUE(linesFrom(trace, lessonLeft, "debug lesson 1 ").empty());
  for (const char* other : {"debug lesson 2 ", "debug lesson 3 ", "debug lesson 4 "})
    EXPECT_TRUE(linesFrom(trace, lessonLeft, other).empty()) << other;
}

TEST(E2eModes, PicturesOfTheKeyboardGuide) {
  // The screen down with the keyboard's first band and the first labels; the digit rows on
  // the side panel; the second half of the guide.
  const e2e::StepShot shots[] = {
      {92000, "guide12.png", "debug script keyguide step 12", "debug script keyguide step 13"},
      {106000, "guide16.png", "debug script keyguide step 16", "debug script keyguide step 17"},
      {133000, "guide29.png", "debug script keyguide step 29", "debug script keyguide step 30"},
  };
  e2e::RunForPictures(e2e::FreshFolder("modes_guide_pictures"), "80000 key O tap\n81000 key K tap\n", shots, 136000);
}

}  // namespace
