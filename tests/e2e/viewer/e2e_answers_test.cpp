// A whole test answered through the real program from a folder that holds only the
// generated content and a copy of the program: answers typed and corrected, digits dragged
// from the palette with the left button, one wrong answer; then the final message, the
// record in "results.dat", and that record as the viewer, started on the folder, lists it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "../e2e_run.h"
#include "tallyview/main_frame.h"
#include "tallyview/messages.h"
#include "tallyview/record_text.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_view.h"

namespace {

namespace fs = std::filesystem;

int32_t intAt(const std::string& bytes, size_t offset) {
  int32_t v = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// The trace line of the screenshot line that names name (with the null renderer the
// screenshot lines draw nothing and only mark their moment in the trace).
long marker(const std::vector<std::string>& trace, const std::string& name) {
  for (long i = 0; i < static_cast<long>(trace.size()); ++i)
    if (trace[i].rfind("screenshot", 0) == 0 && trace[i].size() > name.size() &&
        trace[i].compare(trace[i].size() - name.size() - 1, name.size() + 1, "/" + name) == 0)
      return i;
  return -1;
}

long exactLine(const std::vector<std::string>& trace, const std::string& line, long from = 0) {
  for (long i = from < 0 ? 0 : from; i < static_cast<long>(trace.size()); ++i)
    if (trace[i] == line) return i;
  return -1;
}

// Test 1 of tests1, five one-line sums written left to right into columns 11..13 of line
// 4: 1 + 1, 2 + 1, 1 + 3, 2 + 2, 3 + 2, under the automatic answer option.
//
// The cursor: a huge motion first puts it at its lowest left corner, (770, 254) on the
// board plane (the board's left 850 less a button's 60 and 20; its bottom 230 and 24), so
// that the hot spot (x - 15, y + 32) lies at (755, 286). Palette tile t is centred at
// (970 + 42t, 280): 341 + 42(t - 3) to the right puts the hot spot on it. Cell (4, 11) is
// centred at (1362, 565): from tile t that is 266 - 42(t - 3) to the right and 279 up.
constexpr const char* kScript =
    "80000 key O tap\n"  // the welcome board ends: the off mode
    "81000 key T tap\n"  // test mode, test 1 of the first folder
    "84000 key SPACE tap\n"
    // Question 1: a wrong 9 typed and taken back (Backspace), then the 2.
    "86000 key 9 tap\n"
    "86500 key BACK tap\n"
    "87000 screenshot q1_corrected.png\n"
    "87500 key 2 tap\n"
    // Question 2 (shown 3 s after the first answer): the palette's 3 dragged to the field.
    "92000 mouse -5000 5000\n"
    "92200 mouse 341 0\n"
    "92400 button 0 down\n"
    "92600 mouse 266 -279\n"
    "92700 screenshot q2_carried.png\n"
    "92800 button 0 up\n"
    // Question 3: a wrong 5 typed waits for Return.
    "97000 key 5 tap\n"
    "97500 screenshot q3_typed.png\n"
    "98000 key RETURN tap\n"
    // Question 4: the palette's 4 dragged.
    "102000 mouse -5000 5000\n"
    "102200 mouse 383 0\n"
    "102400 button 0 down\n"
    "102600 mouse 224 -279\n"
    "102800 button 0 up\n"
    // Question 5: the 5 typed; the final message follows 3 s after it.
    "107000 key 5 tap\n"
    "114000 screenshot final.png\n"
    "114500 key SPACE tap\n"
    "116000 close\n";

TEST(E2eAnswers, AWholeTestTypedAndDraggedIsStoredAndListed) {
  const fs::path folder = e2e::FreshFolder("answers_whole_test");
  const std::time_t before = std::time(nullptr);
  const e2e::RunResult r = e2e::RunBesideContent(folder, kScript);
  const std::time_t after = std::time(nullptr);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<std::string> trace = e2e::TraceLines(folder);

  // The questions of the file, in turn.
  // The test file read is the one beside the program's copy in the folder.
  long opened = -1;
  const std::string testFile = "path=\"" + (folder / "tests1" / "test3001.dat").string() + "\"";
  for (long i = 0; i < static_cast<long>(trace.size()) && opened < 0; ++i)
    if (trace[i].rfind("file open ", 0) == 0 && trace[i].find(testFile) != std::string::npos &&
        trace[i].find("result=ok") != std::string::npos)
      opened = i;
  ASSERT_GE(opened, 0) << "the test file was not read from the folder";
  const long shown1 = exactLine(trace, "debug board line=4 text=\"   1 +  1 =    \"");
  ASSERT_GT(shown1, 0) << "test 1 of tests1 was not shown";
  EXPECT_LT(opened, shown1);
  const long q1Corrected = marker(trace, "q1_corrected.png");
  const long q2Carried = marker(trace, "q2_carried.png");
  const long q3Typed = marker(trace, "q3_typed.png");
  const long finalShot = marker(trace, "final.png");
  ASSERT_TRUE(q1Corrected > shown1 && q2Carried > q1Corrected && q3Typed > q2Carried && finalShot > q3Typed);

  // Question 1: the 9 and the Backspace registered nothing; the 2 registered itself.
  const long a1 = e2e::FindLine(trace, "debug board answer question=1 ");
  EXPECT_GT(a1, q1Corrected) << "the wrong 9 registered by itself";
  ASSERT_GT(a1, 0);
  EXPECT_EQ(trace[a1], "debug board answer question=1 right=1 score=1 wrong=0");

  // Question 2: picking tile 3 spoke its digit; the drop on the field answered it.
  const long shown2 = exactLine(trace, "debug board line=4 text=\"   2 +  1 =    \"", a1);
  ASSERT_GT(shown2, a1);
  const long spoken3 = exactLine(trace, "wave play 0 .\\waveform\\general\\gen0003.wav", shown2);
  EXPECT_TRUE(spoken3 > shown2 && spoken3 < q2Carried) << "the palette's 3 was not picked";
  const long a2 = e2e::FindLine(trace, "debug board answer question=2 ", shown2);
  EXPECT_GT(a2, q2Carried) << "answered before the drop";
  ASSERT_GT(a2, 0);
  EXPECT_EQ(trace[a2], "debug board answer question=2 right=1 score=2 wrong=0");

  // Question 3: the wrong 5 waited for Return, which registered it wrong.
  const long shown3 = exactLine(trace, "debug board line=4 text=\"   1 +  3 =    \"", a2);
  ASSERT_GT(shown3, a2);
  const long a3 = e2e::FindLine(trace, "debug board answer question=3 ", shown3);
  EXPECT_GT(a3, q3Typed) << "a wrong answer registered without Return";
  ASSERT_GT(a3, 0);
  EXPECT_EQ(trace[a3], "debug board answer question=3 right=0 score=2 wrong=1");

  // Question 4: the dragged 4; question 5: the typed 5.
  const long shown4 = exactLine(trace, "debug board line=4 text=\"   2 +  2 =    \"", a3);
  ASSERT_GT(shown4, a3);
  const long cross = exactLine(trace, "debug board status text=\"Q 3SCORE 2TOTAL 5    ;     \"", a3);
  EXPECT_TRUE(cross > a3 && cross < shown4) << "no cross beside line 4";
  const long spoken4 = exactLine(trace, "wave play 0 .\\waveform\\general\\gen0004.wav", shown4);
  const long a4 = e2e::FindLine(trace, "debug board answer question=4 ", shown4);
  EXPECT_TRUE(spoken4 > shown4 && spoken4 < a4) << "the palette's 4 was not picked";
  ASSERT_GT(a4, 0);
  EXPECT_EQ(trace[a4], "debug board answer question=4 right=1 score=3 wrong=1");
  const long shown5 = exactLine(trace, "debug board line=4 text=\"   3 +  2 =    \"", a4);
  ASSERT_GT(shown5, a4);
  const long a5 = e2e::FindLine(trace, "debug board answer question=5 ", shown5);
  ASSERT_GT(a5, shown5);
  EXPECT_EQ(trace[a5], "debug board answer question=5 right=1 score=4 wrong=1");
  EXPECT_EQ(e2e::FindLine(trace, "debug board answer question=6 "), -1);

  // The final message, then the record, before the last Space.
  const std::vector<std::string> message = {
      "debug board line=0 text=\"WELL DONE      \"", "debug board line=1 text=\"TEST FINISHED  \"",
      "debug board line=2 text=\"PRESS SPACE    \"", "debug board line=3 text=\"BAR TO FINISH  \"",
      "debug board line=6 text=\"QUESTIONS  5\"",    "debug board line=7 text=\"CORRECT    4\"",
      "debug board line=8 text=\"WRONG      1\""};
  const long finished = exactLine(trace, message[0], a5);
  ASSERT_GT(finished, a5) << "no final message";
  ASSERT_LT(finished + static_cast<long>(message.size()), static_cast<long>(trace.size()));
  for (size_t i = 0; i < message.size(); ++i) EXPECT_EQ(trace[finished + i], message[i]);
  const long stored = exactLine(trace, "debug board result stored=1 test=1 score=4 total=5 folder=0 option=0 user=1",
                                finished);
  EXPECT_TRUE(stored > finished && stored < finalShot) << "the result was not stored with the final message";
  // The last Space ended the test: the status line is the idle one again.
  EXPECT_GT(exactLine(trace, "debug board status text=\"Q  SCORE  TOTAL            \"", finalShot), finalShot);

  // "results.dat": the header of a new file and the one record.
  const std::string results = e2e::ReadText(folder / "results.dat");
  ASSERT_EQ(results.size(), 932u + 40u);
  EXPECT_EQ(intAt(results, 0), 1);
  EXPECT_STREQ(results.c_str() + 8, "View All Records");
  EXPECT_STREQ(results.c_str() + 8 + 28, "Free Slot No 1");
  const size_t rec = 932;
  EXPECT_EQ(intAt(results, rec + 0), 58473);  // the record marker
  const int32_t when = intAt(results, rec + 4);
  // The record's clock runs on the virtual clock from the real time at start-up.
  EXPECT_GE(when, before);
  EXPECT_LE(when, after + 130);
  const int32_t expected[] = {1 /*user slot*/, 2 /*Addition*/, 1 /*test*/, 4 /*score*/, 5 /*total*/,
                              0 /*tests1*/,    0 /*automatic*/, 0};
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(intAt(results, rec + 8 + 4 * i), expected[i]) << "field at " << 8 + 4 * i;

  // The viewer started on the folder lists that record, under its answer option only.
  std::vector<std::string> boxes;
  tallyview::SetMessageHandler([&boxes](const tallyview::Message& m) {
    boxes.push_back(m.caption + "|" + m.text);
    return tallyview::MessageResult::Ok;
  });
  const fs::path oldCwd = fs::current_path();
  fs::current_path(folder);
  {
    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    tallyview::CMainFrame* frame = app.MainFrame();
    tallyview::CTallybookView* view = frame->GetActiveView();
    ASSERT_EQ(view->RowCount(), 1);
    const std::vector<std::string> row = {tallyview::FormatRecordTime(when, tallyview::LIST_TIME_FORMAT),
                                          "Free Slot No 1", "Tests1", "Addition", "1", "4", "5"};
    for (int c = 0; c < tallyview::LIST_COLUMNS; ++c) EXPECT_EQ(view->CellText(0, c), row[c]) << "column " << c;
    EXPECT_EQ(frame->RecordCountField()->text().toStdString(), "1");
    for (int option : {1, 2}) {
      frame->AnswerCombo()->setCurrentIndex(option);
      emit frame->AnswerCombo()->activated(option);
      EXPECT_EQ(view->RowCount(), option == 1 ? 1 : 0) << frame->AnswerCombo()->currentText().toStdString();
    }
  }
  fs::current_path(oldCwd);
  tallyview::SetMessageHandler({});
  EXPECT_EQ(boxes, std::vector<std::string>{});
}

// Pictures of test 4 of tests1 (column sums of tens, answered from the units leftwards
// into line 4) through the gl renderer: a carry digit right-dragged from the palette onto
// the 2 of 20, the palette's 5 carried half-way to the tens cell, the answer 50 dropped
// digit by digit with its tick, and a wrong answer's cross after Return (the final message
// is checked on the trace of the whole test above). The units cell (4, 9) is centred at
// (1278, 565), the tens cell at (1236, 565), the 2 of 20 (2, 8) at (1236, 655).
TEST(E2eAnswers, PicturesOfColumnSumsAnsweredInTheProgram) {
  const fs::path folder = e2e::FreshFolder("answers_pictures");
  e2e::ScriptedRun how;
  how.program = e2e::CopyProgram(folder);
  const e2e::StepShot shots[] = {
      {86900, "carry.png", "wave play 0 .\\waveform\\general\\gen0001.wav",
       "wave play 0 .\\waveform\\general\\gen0000.wav"},
      {88600, "carried.png", "wave play 0 .\\waveform\\general\\gen0005.wav",
       "debug board answer question=1 right=1 score=1 wrong=0"},
      {89000, "column.png", "debug board answer question=1 right=1 score=1 wrong=0",
       "debug board status text=\"Q 2SCORE 1TOTAL10          \""},
      {94500, "cross.png", "debug board answer question=2 right=0 score=1 wrong=1", nullptr},
  };
  std::string script =
      "80000 key O tap\n"
      "81000 key T tap\n"
      "82000 key NUMPAD4 tap\n"
      "84000 key SPACE tap\n"
      // 20 + 30: a carry 1 under the 2, the 0 dropped on the units, the 5 on the tens.
      "86000 mouse -5000 5000\n"
      "86200 mouse 257 0\n"
      "86400 button 1 down\n"
      "86600 mouse 224 -369\n"
      "86800 button 1 up\n"
      "87000 mouse -5000 5000\n"
      "87200 mouse 215 0\n"
      "87400 button 0 down\n"
      "87600 mouse 308 -279\n"
      "87800 button 0 up\n"
      "88000 mouse -5000 5000\n"
      "88200 mouse 425 0\n"
      "88400 button 0 down\n"
      "88500 mouse 28 -140\n"
      "88700 mouse 28 -139\n"
      "88800 button 0 up\n"
      // 40 + 50 answered 80, and Return.
      "93000 key 0 tap\n"
      "93500 key 8 tap\n"
      "94000 key RETURN tap\n";
  e2e::RunForPictures(folder, script, shots, 95000, how);
}

}  // namespace
