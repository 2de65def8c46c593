// The tutor's side of "results.dat" (in the current folder): the record of a finished test
// and its append through the records library, under the lock and rewrite the viewer uses
// too. CBoard::RecordTestResult calls these at the end of each test.
#pragma once

#include "platform/win32/win_types.h"
#include "records/results_file.h"

constexpr char RESULTS_FILE_NAME[] = "results.dat";

// A result the viewer's lock kept out waits and is tried again: every RESULT_RETRY_MS on
// TIMER_RESULT_RETRY, until RESULT_WAIT_LIMIT_MS after its first try.
constexpr int   RESULT_WAITING       = 2;  // StoreResultRecord's "not yet"
constexpr DWORD RESULT_RETRY_MS      = 50;
constexpr DWORD RESULT_WAIT_LIMIT_MS = 2000;

extern ResultsHeader g_resultsHeader;      // the header as last read or written
extern ResultRecord  g_waitingResult;      // the result waiting for the file, when
extern int           g_resultWaiting;      // 1 while one waits
extern DWORD         g_resultWaitStart;    // timeGetTime of its first try

// 1 stored, 0 failed (locked, unreadable, a length that disagrees with its count, a full
// disc); every failure leaves the file as it was. A lock held elsewhere is tried again for
// a few ms at most, well within one frame.
int AppendResultRecord(ResultRecord record);
// A new file with count 1, the tutor's names and this record, replacing any file.
int CreateResultsFile(ResultRecord record);
// As AppendResultRecord, but a file in use keeps the record waiting (RESULT_WAITING) for
// TIMER_RESULT_RETRY to try again; the outcome is traced when it is known.
int StoreResultRecord(ResultRecord record);
// TIMER_RESULT_RETRY's handler: the waiting result's next try.
void RetryWaitingResult();
// At shutdown, when the timer can no longer run: the waiting result's last tries, at once.
void FlushWaitingResult();
