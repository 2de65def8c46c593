// The record of a finished test and the tutor's append to the results file.
#include "sumroom/board/test_results.h"

#include <cstdio>

#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"

namespace {
constexpr char kAllRecords[] = "View All Records";
}  // namespace

void CBoard::RecordTestResult(int testNumber) {
  if (g_userSettings.storeResults != 1) return;
  resultRecord = {};
  resultRecord.marker = RESULT_RECORD_MARKER;
  // The file keeps 32-bit seconds; the layer's calendar time is 64-bit.
  resultRecord.testTime = static_cast<int32_t>(platform::CalendarTime());
  resultRecord.userSlot = g_userSettings.userSlot;
  resultRecord.topic = GetAppState();
  resultRecord.testNumber = testNumber;
  resultRecord.score = rightCount;
  resultRecord.total = questionIndex + 1;
  resultRecord.folder = GetTestFolder();
  resultRecord.answerOption = testAnswerOption;
  resultRecord.reserved = 0;
  const int stored = AppendResultRecord(resultRecord);
  char line[160];
  std::snprintf(line, sizeof line, "board result stored=%d test=%d score=%d total=%d folder=%d option=%d user=%d",
                stored, testNumber, resultRecord.score, resultRecord.total, resultRecord.folder,
                resultRecord.answerOption, resultRecord.userSlot);
  OutputDebugStringA(line);
}

int AppendResultRecord(ResultRecord record) {
  return records::AppendResult(RESULTS_FILE_NAME, record, kAllRecords, &g_resultsHeader) == records::FileError::None
             ? 1
             : 0;
}

int CreateResultsFile(ResultRecord record) {
  records::LockedFile file;
  if (records::LockedFile::OpenOrCreate(RESULTS_FILE_NAME, file) != records::FileError::None) return 0;
  const std::vector<std::byte> bytes = records::NewResultsFile(record, kAllRecords);
  if (file.Rewrite(bytes) != records::FileError::None) return 0;
  g_resultsHeader = records::DecodeHeader(bytes);
  return 1;
}
