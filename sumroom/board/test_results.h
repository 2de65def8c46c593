// The tutor's side of "results.dat" (in the current folder): the record of a finished test
// and its append through the records library, under the lock and rename the viewer uses
// too. CBoard::RecordTestResult calls these at the end of each test.
#pragma once

#include "records/results_file.h"

constexpr char RESULTS_FILE_NAME[] = "results.dat";

extern ResultsHeader g_resultsHeader;  // the header as last read or written

// 1 stored, 0 failed (locked, unreadable, a length that disagrees with its count, a full
// disc); every failure leaves the file as it was.
int AppendResultRecord(ResultRecord record);
// A new file with count 1, the tutor's names and this record, replacing any file.
int CreateResultsFile(ResultRecord record);
