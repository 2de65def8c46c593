// Test files: their folders and names, reading a test's records, and putting one question
// on the board after checking it: its lines, answer fields, cells, grid lines, figures,
// 3D shapes and angle sectors.
#include "sumroom/board/test_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/board/pending_tests.h"
#include "sumroom/board/question_record.h"
#include "sumroom/robot/degree_table.h"
#include "sumroom/room/clock.h"
#include "sumroom/room/question_shapes.h"
#include "sumroom/room/room_box.h"
#include "sumroom/shell/sound_clips.h"

// ---- Folders and reading ----------------------------------------------------------------

void BuildTestFolderPaths() {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  char* cut = std::strrchr(program, '\\');
  if (cut) cut[1] = '\0';
  else program[0] = '\0';
  // A program folder too long for a path leaves the folders empty: no test file opens.
  for (int f = 0; f < TEST_FOLDER_PATHS; ++f) {
    char path[MAX_PATH + 16];
    std::snprintf(path, sizeof path, "%stests%d", program, f + 1);
    if (std::strlen(path) < TEST_PATH_MAX) std::memcpy(g_testFolderPaths[f], path, std::strlen(path) + 1);
    else g_testFolderPaths[f][0] = '\0';
  }
}

int OpenTestFile(int topic, TestHeader* header, int testNumber, int folder) {
  if (testNumber < 1 || testNumber > 9 || topic < 0 || topic > 8) return 0;
  const char* base = g_testFolderPaths[folder >= 1 && folder <= 5 ? folder : 0];
  char path[TEST_PATH_MAX + 32];
  // The precision keeps the read inside the folder's own slot of the table.
  std::snprintf(path, sizeof path, "%.*s\\test%d00%d.dat", TEST_PATH_MAX - 1, base, topic + 1, testNumber);
  return OpenTestFileByPath(path, header);
}

int OpenTestFileByPath(const char* path, TestHeader* header) {
  if (!OpenTestFileHandle(path)) return 0;
  if (!ReadTestHeader(header)) {
    CloseTestFile();
    return 0;
  }
  return 1;
}

int OpenTestFileHandle(const char* path) {
  CloseTestFile();
  g_testFile = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  return g_testFile != INVALID_HANDLE_VALUE ? 1 : 0;
}

namespace {

// A short read is a missing record: part of one must never be taken as the whole. Records
// are read by their own sizes, a header and at most MAX_TEST_QUESTIONS questions, so a
// file's length, however large, never decides how much is read.
int readExactly(void* buffer, DWORD size) {
  if (g_testFile == INVALID_HANDLE_VALUE || !buffer) return 0;
  DWORD got = 0;
  return ReadFile(g_testFile, buffer, size, &got, nullptr) && got == size ? 1 : 0;
}

}  // namespace

int ReadTestHeader(TestHeader* header) { return readExactly(header, sizeof(TestHeader)); }
int ReadQuestionRecord(QuestionRecord* record) { return readExactly(record, sizeof(QuestionRecord)); }

void CloseTestFile() {
  if (g_testFile != INVALID_HANDLE_VALUE) CloseHandle(g_testFile);
  g_testFile = INVALID_HANDLE_VALUE;
}

int CustomSoundFileExists(int number) {
  char name[SND_NAME_MAX] = {};
  FormatCustomSoundName(1, number, name);
  if (!name[0]) return 0;
  HANDLE file = CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

// ---- One question -----------------------------------------------------------------------

namespace {

constexpr int QOBJ_LINE_FIGURE   = 1;
constexpr int QOBJ_CLOCK         = 2;
constexpr int QOBJ_SHAPE         = 4;
constexpr int QOBJ_ANGLE_SECTOR  = 5;
constexpr int SECTOR_FRACTION    = 2;
constexpr int SECTOR_ANGLES      = 3;
constexpr int FIRST_SOLID_SHAPE  = 24;
constexpr float kShapePull       = 42;   // how far a shape at the board's edge moves inwards
constexpr float kShapePullSpan   = 330;  // the distance from the middle that gets the full pull
constexpr float kBoardMiddleX    = 345;
constexpr double kPastFullTurn   = 361;  // degrees: any sector size above 360 is a full turn

bool isAnswerRole(int role) {
  return role == LINE_ROLE_ANSWER || role == LINE_ROLE_EXTRA_ANSWER || role == LINE_ROLE_ANSWER_SHOWN;
}

// A valid question: one main answer line, at most eight extra ones, known roles, and
// right-to-left answer fields that lie on the line (their columns are not corrected). The
// fields of other lines take no entry: they are corrected like left-to-right ones.
bool isValidQuestion(const QuestionRecord& q) {
  int main = 0, extra = 0;
  for (int n = 0; n < QUESTION_LINES; ++n) {
    const int role = q.lineRole[n];
    if (role < LINE_ROLE_TEXT || role > LINE_ROLE_HIDDEN) return false;
    if (role == LINE_ROLE_ANSWER || role == LINE_ROLE_ANSWER_SHOWN) ++main;
    if (role == LINE_ROLE_EXTRA_ANSWER) ++extra;
    if (q.lineDirection[n] == 0 && isAnswerRole(role)) {
      const int first = q.fieldFirstColumn[n], last = q.fieldLastColumn[n];
      if (first < 0 || last > BOARD_COLUMNS - 1 || first > last) return false;
    }
  }
  return main == 1 && extra <= ANSWER_SLOT_COUNT - 1;
}

void copyAnswer(char* out, const char* in) {
  std::memcpy(out, in, BOARD_COLUMNS);
  out[BOARD_COLUMNS] = '\0';
}

void setFields(QuestionRecord& q) {
  for (int n = 0; n < QUESTION_LINES; ++n) {
    int start, end;
    // A right-to-left answer field already lies on the line (isValidQuestion).
    if (q.lineDirection[n] != 0 || !isAnswerRole(q.lineRole[n])) {
      if (q.fieldFirstColumn[n] < 0 || q.fieldFirstColumn[n] > q.fieldLastColumn[n]) q.fieldFirstColumn[n] = 0;
      if (q.fieldLastColumn[n] < 0 || q.fieldLastColumn[n] > 14) q.fieldLastColumn[n] = 14;
    }
    if (q.lineDirection[n] != 0) {
      start = q.fieldFirstColumn[n];
      end = q.fieldLastColumn[n] < 14 ? q.fieldLastColumn[n] + 1 : 14;
    } else {
      start = 14 - q.fieldLastColumn[n];
      const int last = 14 - q.fieldFirstColumn[n];
      end = last < 14 ? last + 1 : 14;
    }
    g_boardGrid.SetFieldStart(n, start);
    g_boardGrid.SetFieldEnd(n, end);
    if (start < end) g_boardGrid.SetCursorColumn(start, n);
  }
}

}  // namespace

int CBoard::ShowQuestion(int i) {
  if (i < 0 || i >= QUESTION_SLOT_COUNT || !questions[i]) return 0;
  QuestionRecord& q = *questions[i];
  if (q.soundId == 1 && !CustomSoundFileExists(q.customSoundNumber)) q.soundId = 0;
  if (!isValidQuestion(q)) return 0;
  for (auto& line : q.lineText) line[15] = '\0';

  int extra = 0;
  for (int n = 0; n < QUESTION_LINES; ++n) {
    const int role = q.lineRole[n];
    if (role == LINE_ROLE_TEXT || role == LINE_ROLE_ANSWER_SHOWN) {
      std::memcpy(g_boardGrid.testText[n], q.lineText[n], BOARD_LINE_SLOT);
      char trace[64];
      std::snprintf(trace, sizeof trace, "board line=%d text=\"%.15s\"", n, g_boardGrid.testText[n]);
      OutputDebugStringA(trace);
    }
    lineFlags[n] = role == LINE_ROLE_HIDDEN ? 0 : 1;
    if (role == LINE_ROLE_ANSWER || role == LINE_ROLE_ANSWER_SHOWN) {
      copyAnswer(expectedAnswers[0], q.expectedAnswer);
      answerLines[0] = n;
    } else if (role == LINE_ROLE_EXTRA_ANSWER) {
      ++extra;
      answerLines[extra] = n;
      copyAnswer(expectedAnswers[extra], q.lineText[n]);
    }
  }
  setFields(q);
  if (!LayoutQuestionCells(i)) return 0;
  LayoutAnswerMarkers();
  extraAnswerLines = extra;
  SetLastAnswerSlot(extra);
  SelectAnswerSlot(extra ? 1 : 0);
  g_boardGrid.SetAllPointFlags(0);
  g_boardGrid.SetAllMinusFlags(0);
  for (int n = 0; n < QUESTION_LINES; ++n) {
    if (q.lineDirection[n] != 0 && q.lineDirection[n] != 1) return 0;
    g_lineDirection[n] = q.lineDirection[n];
  }

  if (q.hasGridSpans) {
    InstallGridLayout(q.gridSpans);
    BuildGridLines();
    if (i == 0 || savedGridStyle == 0) SetGridStyle(1);
  } else {
    InstallEmptyGridLayout();
    BuildGridLines();
    if (i == 0) SetGridStyle(1);
  }

  ClearQuestionScene();
  std::memset(g_questionFigures, 0, sizeof g_questionFigures);
  int figures = 0, clock = 0;
  if (AddQuestionFigures(i, &figures, &clock)) {
    ShowBoardFigures();
    if (clock) {
      SetClockSetTimeMode();
      SetFigureClockFlag();
    }
  } else {
    ClearFigureClockFlag();
    ClearFigureAnimationFlag();
    HideBoardFigures();
    ClearClockSetTimeMode();
  }
  if (figures >= FIGURE_SLOT_COUNT) return 1;
  if (!ShowQuestionShapes(i)) HideQuestionShapes();
  if (!ShowQuestionSectors(i)) HideAngleSectors();
  return 1;
}

int CBoard::AddQuestionFigures(int i, int* figureCount, int* clockAdded) {
  int count = 0, clock = 0;
  *figureCount = 0;
  *clockAdded = 0;
  if (i < 0 || i >= QUESTION_SLOT_COUNT || !questions[i]) return 0;
  for (const QuestionObject& o : questions[i]->objects) {
    if (o.enabled != 1 || (o.kind != QOBJ_LINE_FIGURE && o.kind != QOBJ_CLOCK)) continue;
    BoardFigure& f = g_questionFigures[count];
    f = {};
    f.x = o.x;
    f.y = o.y;
    f.kind = o.subtype;
    if (o.kind == QOBJ_LINE_FIGURE) {
      f.category = FIGURE_SHAPE;
      f.a = o.parameter[0];
      f.b = o.parameter[1];
      f.c = o.parameter[2];
      f.d = o.parameter[3];
    } else {
      f.category = FIGURE_CLOCK;
      f.radius = o.clockRadius;
      f.secondsHand = o.clockSecondsHand;
      // The clock's time belongs to its figure slot, whatever objects came before it.
      StoreQuestionClockTime(count, o.clockSeconds, o.clockMinutes, o.clockHours);
    }
    AddBoardFigure(&f);
    if (!f.valid) {
      *figureCount = count;
      *clockAdded = clock;
      return 0;
    }
    if (o.kind == QOBJ_CLOCK) clock = 1;
    ++count;
    *figureCount = count;
    *clockAdded = clock;
  }
  return count != 0 ? 1 : 0;
}

int CBoard::ShowQuestionShapes(int i) {
  if (i < 0 || i >= QUESTION_SLOT_COUNT || !questions[i]) return 0;
  const D3DVECTOR box = GetRoomBoxPosition(ROOM_BOX_BOARD);
  const float middle = box.x + kBoardMiddleX;
  int shown = 0;
  for (const QuestionObject& o : questions[i]->objects) {
    if (o.kind != QOBJ_SHAPE || o.enabled != 1 || o.subtype < FIRST_SOLID_SHAPE) continue;
    float x = box.x + o.x;
    float y = box.y + o.y;
    const float z = box.z - 120;
    // Shapes are drawn towards the middle, so a shape near an edge stays in view.
    if (x < middle) x += kShapePull * std::min(middle - x, kShapePullSpan) / kShapePullSpan;
    else if (x > middle) x -= kShapePull * std::min(x - middle, kShapePullSpan) / kShapePullSpan;
    if (o.subtype == SHAPE_CONE || o.subtype == SHAPE_TRIANGULAR_PYRAMID || o.subtype == SHAPE_SQUARE_PYRAMID) y += 28;
    const float turn = o.subtype == SHAPE_CUBE || o.subtype == SHAPE_CUBOID ? g_degToRad[45] : 0;
    PlaceQuestionShape(o.subtype, x, y, z, -g_degToRad[12], turn, 0);
    ShowQuestionShape(o.subtype);
    shown = 1;
  }
  return shown;
}

int CBoard::ShowQuestionSectors(int i) {
  if (i < 0 || i >= QUESTION_SLOT_COUNT || !questions[i]) return 0;
  int shown = 0;
  for (int k = 0; k < QUESTION_OBJECT_COUNT; ++k) {
    const QuestionObject& o = questions[i]->objects[k];
    if (o.kind != QOBJ_ANGLE_SECTOR || o.enabled != 1) continue;
    const float radius = o.parameter[0];
    float a = o.parameter[1], b = o.parameter[2];
    int start, end, size;
    if (o.subtype == SECTOR_FRACTION) {
      start = 0;
      end = 180;
      // An infinite part is no fraction. Beyond a full turn the sector range shows the whole
      // turn anyway, so the turn is cut there before it becomes an int.
      if (a >= 1 && b >= 1 && std::isfinite(a) && std::isfinite(b))
        end = static_cast<int>(std::min(360.0 * a / b, kPastFullTurn));
      size = end;
    } else if (o.subtype == SECTOR_ANGLES) {
      // Written so that NaN is out of range too.
      if (!(a >= 0 && a <= 360)) a = 0;
      if (!(b >= 0 && b <= 360)) b = 180;
      if (a > b) std::swap(a, b);
      start = static_cast<int>(a);
      end = static_cast<int>(b);
      size = end - start;
      if (size < 1) start = 0, end = 180, size = 180;
    } else {
      break;
    }
    SetAngleSectorRange(k, size, start, end);
    BuildAngleSectorMesh(g_sectorVertices[k], &g_sectorPos[k], k, radius);
    PlaceAngleSector(o.x, o.y, k);
    ShowAngleSector(k);
    shown = 1;
  }
  return shown;
}
