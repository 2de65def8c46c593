// Where test files lie and how they are read: six folders "tests1".."tests6" beside the
// program, a file "test<topic+1>00<t>.dat" per test, read whole by CBoard::LoadTest
// through these calls (the tutor never writes test files).
#pragma once

#include "platform/win32/win_types.h"

struct TestHeader;
struct QuestionRecord;

constexpr int TEST_FOLDER_PATHS = 6;
constexpr int TEST_PATH_MAX     = 260;

extern char   g_testFolderPaths[TEST_FOLDER_PATHS][TEST_PATH_MAX];
extern HANDLE g_testFile;

// The program's folder followed by "tests1".."tests6".
void BuildTestFolderPaths();
// Folders 1..5 name their own folder, any other the first; test 1..9 and topic 0..8 only.
// The file stays open on success.
int  OpenTestFile(int topic, TestHeader* header, int testNumber, int folder);
int  OpenTestFileByPath(const char* path, TestHeader* header);
int  OpenTestFileHandle(const char* path);
// A header or record read succeeds only when all of its bytes arrive.
int  ReadTestHeader(TestHeader* header);
int  ReadQuestionRecord(QuestionRecord* record);
void CloseTestFile();
