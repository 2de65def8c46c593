// The record of a finished test and the tutor's append to the results file.
#include "sumroom/board/test_results.h"

#include <chrono>
#include <cstdio>

#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/timers.h"

namespace {

// Tries within one call: three, a millisecond apart, so a frame is never held up.
constexpr records::LockWait kInCallWait{3, std::chrono::milliseconds(1)};

void traceResult(const char* outcome, const ResultRecord& r) {
  char line[160];
  std::snprintf(line, sizeof line, "board result %s test=%d score=%d total=%d folder=%d option=%d user=%d", outcome,
                r.testNumber, r.score, r.total, r.folder, r.answerOption, r.userSlot);
  OutputDebugStringA(line);
}

// The end of a store: "stored=1", or "stored=0" after a line that says why (a name that is
// no file, a file too long to be a results file, a refused access).
void traceStored(records::FileError err, const ResultRecord& r) {
  if (err != records::FileError::None) {
    char line[160];
    std::snprintf(line, sizeof line, "board result-error reason=\"%.*s\"",
                  static_cast<int>(records::DescribeError(err).size()), records::DescribeError(err).data());
    OutputDebugStringA(line);
  }
  traceResult(err == records::FileError::None ? "stored=1" : "stored=0", r);
}

records::FileError append(const ResultRecord& record, records::LockWait wait) {
  return records::AppendResult(RESULTS_FILE_NAME, record, records::TUTOR_ALL_USERS_NAME, &g_resultsHeader, wait);
}

// The waiting result is done with: stored or given up.
void finishWaiting(records::FileError err) {
  KillTimer(g_mainWindow, TIMER_RESULT_RETRY);
  g_resultWaiting = 0;
  traceStored(err, g_waitingResult);
}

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
  StoreResultRecord(resultRecord);
}

int AppendResultRecord(ResultRecord record) { return append(record, kInCallWait) == records::FileError::None ? 1 : 0; }

int StoreResultRecord(ResultRecord record) {
  // Tests last far longer than the wait, so an earlier result still waiting is rare; it
  // goes first, as its file order says.
  if (g_resultWaiting) finishWaiting(append(g_waitingResult, kInCallWait));
  const records::FileError err = append(record, kInCallWait);
  if (err != records::FileError::Locked) {
    traceStored(err, record);
    return err == records::FileError::None ? 1 : 0;
  }
  g_waitingResult = record;
  g_resultWaiting = 1;
  g_resultWaitStart = timeGetTime();
  SetTimer(g_mainWindow, TIMER_RESULT_RETRY, RESULT_RETRY_MS, nullptr);
  traceResult("waiting", record);
  return RESULT_WAITING;
}

void RetryWaitingResult() {
  KillTimer(g_mainWindow, TIMER_RESULT_RETRY);
  if (!g_resultWaiting) return;
  const records::FileError err = append(g_waitingResult, kInCallWait);
  if (err == records::FileError::Locked && timeGetTime() - g_resultWaitStart < RESULT_WAIT_LIMIT_MS) {
    SetTimer(g_mainWindow, TIMER_RESULT_RETRY, RESULT_RETRY_MS, nullptr);
    return;
  }
  finishWaiting(err);
}

void FlushWaitingResult() {
  if (!g_resultWaiting) return;
  const DWORD spent = timeGetTime() - g_resultWaitStart;
  const DWORD left = spent < RESULT_WAIT_LIMIT_MS ? RESULT_WAIT_LIMIT_MS - spent : 0;
  const records::LockWait wait{1 + static_cast<int>(left / RESULT_RETRY_MS), std::chrono::milliseconds(RESULT_RETRY_MS)};
  finishWaiting(append(g_waitingResult, wait));
}

int CreateResultsFile(ResultRecord record) {
  records::LockedFile file;
  if (records::LockedFile::OpenOrCreate(RESULTS_FILE_NAME, file) != records::FileError::None) return 0;
  const std::vector<std::byte> bytes = records::NewResultsFile(record, records::TUTOR_ALL_USERS_NAME);
  if (file.Rewrite(bytes) != records::FileError::None) return 0;
  g_resultsHeader = records::DecodeHeader(bytes);
  return 1;
}
