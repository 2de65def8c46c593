// Board figures: the shared point pool, shape geometry, clock faces with stroke numerals and
// the line list the room render draws.
#include "sumroom/board/board_figures.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "sumroom/board/board_globals.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/room/clock.h"
#include "sumroom/room/room_box.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// One degree in radians. Ovals and arcs advance by it for each chord, and it is the smallest apex
// angle a triangle is drawn with.
constexpr float kOneDegree = 0.017453292f;

// Writes lines into the pool from a first point index on, two points a line.
class LineWriter {
 public:
  explicit LineWriter(int firstPoint) : next_(firstPoint) {}
  void Line(float x0, float y0, float x1, float y1) {
    // A line that would run past the pool is dropped whole and next_ stays put, so Lines() counts
    // the lines really written.
    if (next_ < 0 || next_ + 1 >= FIGURE_POINT_COUNT) return;
    g_figurePoints[next_++] = {x0, y0, 0};
    g_figurePoints[next_++] = {x1, y1, 0};
  }
  int Lines(int firstPoint) const { return (next_ - firstPoint) / 2; }

 private:
  int next_;
};

// Copies the whole pool in use, not just the newest figure, into vertices with the same index; the
// normal is (0, 1, 0) and the texture coordinates are 0.
void rebuildVertices() {
  const int points = 2 * g_figureLineTotal;
  for (int i = 0; i < points && i < FIGURE_POINT_COUNT; ++i) {
    const D3DVECTOR& p = g_figurePoints[i];
    g_figureLineVertices[i] = {p.x, p.y, p.z, 0, 1, 0, 0, 0};
  }
}

// Corners lie on a circle of radius a around (x, y), the first straight to the right; a pentagon's
// follow every 72 degrees. The modulo takes the last side back to corner 0 itself.
void drawPolygon(LineWriter& w, float x, float y, float a, int n) {
  auto corner = [&](int k, float& cx, float& cy) {
    const float t = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
    cx = x + a * std::cos(t);
    cy = y + a * std::sin(t);
  };
  for (int k = 0; k < n; ++k) {
    float x0, y0, x1, y1;
    corner(k, x0, y0);
    corner((k + 1) % n, x1, y1);
    w.Line(x0, y0, x1, y1);
  }
}

// Circle and ellipse: 360 chords, running clockwise on the board from 0 degrees.
void drawOval(LineWriter& w, float x, float y, float rx, float ry) {
  auto q = [&](int k, float& qx, float& qy) {
    const float t = static_cast<float>(k) * kOneDegree;
    qx = x + rx * std::cos(t);
    qy = y - ry * std::sin(t);
  };
  for (int k = 0; k < 360; ++k) {
    float x0, y0, x1, y1;
    q(k, x0, y0);
    q((k + 1) % 360, x1, y1);
    w.Line(x0, y0, x1, y1);
  }
}

// Truncation toward zero for any angle a test file holds: beyond the int range it stops at
// the range's ends, and NaN counts as below it, so it takes the correction of a negative one.
int truncateAngle(float v) {
  // The limits are compared as floats because 2147483648 is exact there and INT_MAX is not;
  // casting a float outside int's range would be undefined.
  if (!(v >= static_cast<float>(INT_MIN))) return INT_MIN;
  if (v >= -static_cast<float>(INT_MIN)) return INT_MAX;
  return static_cast<int>(v);
}

// Arcs, sectors and segments; the slot keeps the corrected angles, and the lines of the 380
// reserved that the arc does not need go back to the pool.
void drawArcFigure(BoardFigure& f, BoardFigure* request, int firstPoint) {
  auto trunc = truncateAngle;
  // Order matters: each correction leaves a pair that passes the next ones. Angles -10 and 90
  // become 90 to 180, 0 and 400 become 0 to 360, and 45 and 45.9, equal once truncated, become 0
  // to 180.
  if (trunc(f.b) < 0 || trunc(f.c) < 0) f.b = 90, f.c = 180;
  if (trunc(f.b) > 360 || trunc(f.c) > 360) f.b = 0, f.c = 360;
  if (trunc(f.b) == trunc(f.c)) f.b = 0, f.c = 180;
  const int B = trunc(f.b), C = trunc(f.c);
  auto r = [&](int k, float& rx, float& ry) {
    const float t = static_cast<float>(k % 360) * kOneDegree;
    rx = f.x + f.a * std::cos(t);
    ry = f.y + f.a * std::sin(t);
  };
  LineWriter w(firstPoint);
  auto arc = [&](int from, int to) {  // lines R(k)-R(k+1) for k = from .. to - 1
    for (int k = from; k < to; ++k) {
      float x0, y0, x1, y1;
      r(k, x0, y0);
      r(k + 1, x1, y1);
      w.Line(x0, y0, x1, y1);
    }
  };
  // Angles are whole degrees, one chord each. From 30 to 90 takes 60 chords; from 300 to 60 passes
  // 0, so it takes 60 up to 360 and 60 more after it.
  if (B <= C) {
    arc(B, C);
  } else if (B == 360) {
    // Starting at the full turn is starting at 0: the arc runs to its end angle (all of it
    // when that is 0 too).
    arc(0, C == 0 ? 360 : C);
  } else {
    arc(B, 360);
    if (C != 0) arc(0, C);
  }
  float bx, by, cx, cy;
  r(B, bx, by);
  r(C, cx, cy);
  if (f.kind == SHAPE_SECTOR) {
    w.Line(f.x, f.y, bx, by);
    w.Line(f.x, f.y, cx, cy);
  } else if (f.kind == SHAPE_SEGMENT) {
    w.Line(bx, by, cx, cy);
  }
  const int lines = w.Lines(firstPoint);
  // The lines can be handed back by lowering the total because this figure was allocated last and
  // ends the pool. A sector from 0 to 60 writes 62 lines and returns 318, and the next figure
  // starts right after it.
  if (lines < ARC_RESERVED_LINES) g_figureLineTotal -= ARC_RESERVED_LINES - lines;
  f.lineCount = lines;
  request->lineCount = lines;
}

// Stroke end points (i, j) in a box 4 wide and 8 high, per digit.
struct Stroke {
  int8_t i0, j0, i1, j1;
};
struct DigitStrokes {
  int    count;
  Stroke strokes[5];
};
// Rows are indexed by digit, with j growing upwards. The numerals 1 to 12 use 56 strokes in all;
// changing a digit's count changes that sum, so CLOCK_FIGURE_LINES has to follow.
constexpr DigitStrokes kDigits[10] = {
    {4, {{0, 0, 0, 8}, {0, 8, 4, 8}, {4, 8, 4, 0}, {4, 0, 0, 0}}},
    {3, {{0, 0, 4, 0}, {2, 0, 2, 8}, {2, 8, 0, 6}}},
    {5, {{0, 0, 4, 0}, {0, 0, 0, 4}, {0, 4, 4, 4}, {4, 4, 4, 8}, {4, 8, 0, 8}}},
    {4, {{0, 0, 4, 0}, {4, 0, 4, 8}, {4, 4, 0, 4}, {0, 8, 4, 8}}},
    {3, {{0, 8, 0, 4}, {0, 4, 4, 4}, {3, 0, 3, 6}}},
    {5, {{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 8}, {0, 8, 4, 8}}},
    {4, {{0, 0, 0, 8}, {0, 4, 4, 4}, {0, 0, 4, 0}, {4, 0, 4, 4}}},
    {2, {{0, 8, 4, 8}, {4, 8, 4, 0}}},
    {5, {{0, 0, 0, 8}, {0, 8, 4, 8}, {4, 8, 4, 0}, {4, 0, 0, 0}, {0, 4, 4, 4}}},
    {4, {{4, 0, 4, 8}, {4, 8, 0, 8}, {0, 8, 0, 4}, {0, 4, 4, 4}}},
};

// Where each numeral (by its dial position k = 0..11, 12 first) stands off its anchor.
constexpr float kNumeralOffset[12][2] = {{-10, 0}, {0, 0},   {0, 0},    {0, -4},   {0, -8},    {0, -8},
                                         {0, -8},  {-10, -8}, {0, -8}, {-10, -4}, {-10, 0}, {-10, 0}};

struct DialSize {
  // Distances are measured outwards from the rim; unit scales the 4 by 8 stroke box, so the large
  // dial's digits are 8 by 16.
  float numeralDistance, longTick, shortTick, tickStart, unit;
};
constexpr DialSize kSmallDial = {14, 6, 3, 1, 1};      // r <= 60
constexpr DialSize kMiddleDial = {20, 8, 4, 2, 1.5f};  // 60 < r <= 100
constexpr DialSize kLargeDial = {26, 10, 6, 3, 2};     // r > 100

// Plain comparisons, so that every radius has a class; a NaN radius fails both and is drawn
// with the small dial's sizes.
const DialSize& dialSize(float r) {
  if (r > 100) return kLargeDial;
  if (r > 60) return kMiddleDial;
  return kSmallDial;
}

}  // namespace

void AddBoardFigure(BoardFigure* f) {
  if (!f) return;
  if (f->category == FIGURE_CLOCK) {
    // Three hands, 12 ticks and 56 numeral strokes, reserved even when no second hand is drawn.
    f->lineCount = CLOCK_FIGURE_LINES;
    AllocateFigureLines(f);
    if (f->valid) DrawClockFigure(f);
    else f->valid = 0;
  } else if (f->category == FIGURE_SHAPE) {
    f->lineCount = GetShapeLineCount(f->kind);
    // Kinds counting 0 or -1 lines are turned away before they take a slot.
    if (f->lineCount >= 1) {
      AllocateFigureLines(f);
      if (f->valid) DrawShapeFigure(f);
    } else {
      f->valid = 0;
    }
  } else {
    f->valid = 0;
  }
  if (f->valid) rebuildVertices();
}

void HideBoardFigures() {
  // Setting the total to 0 also empties the slots, so figures have to be added again before they
  // can be shown.
  SetFigureLineTotal(0);
  g_figuresShown = 0;
}

void ShowBoardFigures() { g_figuresShown = 1; }
int  AreBoardFiguresShown() { return g_figuresShown; }
int  GetFigureLineCount() { return g_figureLineTotal; }

void UpdateFigureMatrix() {
  D3DVECTOR p = GetRoomBoxPosition(ROOM_BOX_BOARD);
  p.z -= 5;
  SetTranslationFromVector(&g_figureMatrix, &p);
}

void SetFigureLineTotal(int n) {
  g_figureLineTotal = n < 0 ? 0 : n > FIGURE_LINE_LIMIT - 1 ? FIGURE_LINE_LIMIT - 1 : n;
  if (g_figureLineTotal == 0) ResetBoardFigures();
}

void ResetBoardFigures() {
  g_lastFigureSlot = -1;
  for (BoardFigure& f : g_boardFigures) {
    f.category = 0;
    f.kind = 0;
    f.x = -1000;
    f.y = 1200;
    f.lineCount = -1;
    f.valid = 0;
    f.a = f.b = f.c = f.d = 0;
    f.firstLine = 0;
  }
  std::memset(g_figurePoints, 0, sizeof g_figurePoints);
}

void AllocateFigureLines(BoardFigure* f) {
  const int total = f->lineCount + g_figureLineTotal;
  // A total of exactly 2048 is accepted, since its 4096 points just fill the pool. With 1990 lines
  // in use a clock's 71 make 2061 and are refused.
  if (f->lineCount < 0 || total > FIGURE_LINE_LIMIT) {
    f->lineCount = -1;
    f->valid = 0;
    return;
  }
  f->firstLine = g_figureLineTotal;
  ++g_lastFigureSlot;
  if (g_lastFigureSlot < FIGURE_SLOT_COUNT) {
    f->slot = g_lastFigureSlot;
    g_figureLineTotal += f->lineCount;
    f->valid = 1;
  } else {
    // Undoes the increment, so a fifth request fails and the counter stays at 3.
    --g_lastFigureSlot;
    f->lineCount = -1;
    f->valid = 0;
  }
}

int GetShapeLineCount(int kind) {
  // Indexed by kind. Each count has to match the lines its case in DrawShapeFigure writes, because
  // the next figure's points start right behind them; the 380 of the arc kinds is a reserve that
  // drawArcFigure trims.
  static constexpr int kLines[24] = {0, 0, -1, -1, 1, 1, 2, 3, 3, 4, 4, 4,
                                     4, 4, 4,  5,  6, 7, 8, 360, 360, 380, 380, 380};
  return kind >= 0 && kind < 24 ? kLines[kind] : -1;
}

void DrawShapeFigure(BoardFigure* request) {
  if (request->slot < 0 || request->slot >= FIGURE_SLOT_COUNT) {
    request->valid = 0;
    return;
  }
  BoardFigure& f = g_boardFigures[request->slot];
  f = *request;
  const int first = 2 * f.firstLine;
  LineWriter w(first);
  // Taken before any correction: the triangle and arc cases adjust f.b and f.c in the slot, not
  // these copies.
  const float x = f.x, y = f.y, a = f.a, b = f.b, c = f.c;
  int valid = 1;
  switch (f.kind) {
    case SHAPE_HLINE: w.Line(x, y, x + a, y); break;
    case SHAPE_VLINE: w.Line(x, y, x, y - a); break;
    case SHAPE_ANGLE:
      w.Line(x, y, x + a, y);
      // b is in radians here, turning anticlockwise from the first arm, while the arc kinds take
      // degrees.
      w.Line(x, y, x + a * std::cos(b), y + a * std::sin(b));
      break;
    case SHAPE_RIGHT_TRIANGLE:
      w.Line(x, y, x + a, y);
      w.Line(x + a, y, x + a, y + b);
      w.Line(x + a, y + b, x, y);
      break;
    case SHAPE_TRIANGLE: {
      // b and c are the base angles in radians and t is what remains for the apex. Under one
      // degree, t is set to one and the larger base angle gives up one, b on a tie: 90 and 90
      // become 89 and 90 with an apex of 1.
      float t = kPi - (b + c);
      if (t < kOneDegree) {
        t = kOneDegree;
        if (f.b < f.c) f.c -= kOneDegree;
        else f.b -= kOneDegree;
      }
      // Base angles summing to exactly 0 make the sides parallel: there is no apex (in floats
      // sin(t) would come out tiny, not 0, and put one far off the board).
      const float sinT = std::sin(t);
      if (static_cast<double>(b) + static_cast<double>(c) == 0.0 || sinT == 0.0f) {
        valid = 0;
        break;
      }
      // Sine rule for the left side, with the corrected angles. Base 100 with two angles of 60
      // degrees gives a side of 100 and an apex 50 right of x and about 86.6 above y.
      const float s = a * std::sin(f.c) / sinT;
      const float ax = x + s * std::cos(f.b), ay = y + s * std::sin(f.b);
      w.Line(x, y, x + a, y);
      w.Line(x, y, ax, ay);
      w.Line(x + a, y, ax, ay);
      break;
    }
    case SHAPE_SQUARE:
    case SHAPE_RECTANGLE: {
      const float h = f.kind == SHAPE_SQUARE ? a : b;
      w.Line(x, y, x + a, y);
      w.Line(x + a, y, x + a, y - h);
      w.Line(x + a, y - h, x, y - h);
      w.Line(x, y - h, x, y);
      break;
    }
    case SHAPE_PARALLELOGRAM:
    case SHAPE_RHOMBUS: {
      const float h = f.kind == SHAPE_RHOMBUS ? a : b;
      w.Line(x, y, x + a, y);
      w.Line(x, y, x - c, y - h);
      w.Line(x - c, y - h, x + a - c, y - h);
      w.Line(x + a - c, y - h, x + a, y);
      break;
    }
    case SHAPE_TRAPEZIUM:
      w.Line(x, y, x + a, y);
      w.Line(x, y, x - c, y - b);
      w.Line(x - c, y - b, x + a + c, y - b);
      w.Line(x + a + c, y - b, x + a, y);
      break;
    case SHAPE_KITE:
      w.Line(x, y, x + c, y - a);
      w.Line(x, y, x - c, y - a);
      w.Line(x + c, y - a, x, y - a - b);
      w.Line(x - c, y - a, x, y - a - b);
      break;
    case SHAPE_PENTAGON:
    case SHAPE_HEXAGON:
    case SHAPE_HEPTAGON:
    case SHAPE_OCTAGON: drawPolygon(w, x, y, a, f.kind - SHAPE_PENTAGON + 5); break;
    case SHAPE_CIRCLE: drawOval(w, x, y, a, a); break;
    case SHAPE_ELLIPSE: drawOval(w, x, y, a, b); break;
    case SHAPE_ARC:
    case SHAPE_SECTOR:
    case SHAPE_SEGMENT: drawArcFigure(f, request, first); break;
    default: valid = 0; break;
  }
  f.valid = valid;
  request->valid = valid;
}

void DrawClockFigure(BoardFigure* request) {
  if (request->slot < 0 || request->slot >= FIGURE_SLOT_COUNT) {
    request->valid = 0;
    return;
  }
  BoardFigure& f = g_boardFigures[request->slot];
  f = *request;
  // The floor keeps the hands at a positive length: at 40 they measure 20, 30 and 25. The request
  // gets the raised radius too.
  if (f.radius < 40) f.radius = request->radius = 40;
  f.hourLength = f.radius / 2;
  f.minuteLength = f.radius - 10;
  f.secondLength = f.radius - 15;
  float h = 0, m = 0, s = 0;
  GetQuestionClockHandAngles(f.slot, &h, &m, &s);
  const int p = 2 * f.firstLine;
  if (p < 0 || p + 2 * CLOCK_FIGURE_LINES > FIGURE_POINT_COUNT) return;
  g_figurePoints[p + 0] = {f.x, f.y, 0};
  // Angles run clockwise from 12 o'clock, so sine goes to x and cosine to y.
  g_figurePoints[p + 1] = {f.x + f.hourLength * std::sin(h), f.y + f.hourLength * std::cos(h), 0};
  g_figurePoints[p + 2] = {f.x, f.y, 0};
  g_figurePoints[p + 3] = {f.x + f.minuteLength * std::sin(m), f.y + f.minuteLength * std::cos(m), 0};
  if (f.secondsHand == 100) {
    g_figurePoints[p + 4] = {f.x, f.y, 0};
    g_figurePoints[p + 5] = {f.x + f.secondLength * std::sin(s), f.y + f.secondLength * std::cos(s), 0};
  } else {
    // A zero-length line fills the place of the missing hand, so the dial starts at p + 6 either
    // way and no older points remain there.
    g_figurePoints[p + 4] = g_figurePoints[p + 5] = {0, 0, 0};
  }
  DrawClockDial(f.slot, p + 6);
}

void DrawClockDial(int slot, int first) {
  if (slot < 0 || slot >= FIGURE_SLOT_COUNT) return;
  const BoardFigure& f = g_boardFigures[slot];
  const float r = f.radius;
  const DialSize* size = &dialSize(r);
  LineWriter w(first);
  for (int k = 0; k < 12; ++k) {
    const float t = static_cast<float>(k) * kPi / 6;
    const float len = k % 3 == 0 ? size->longTick : size->shortTick;
    w.Line(f.x + (r + size->tickStart) * std::sin(t), f.y + (r + size->tickStart) * std::cos(t),
           f.x + (r + len) * std::sin(t), f.y + (r + len) * std::cos(t));
  }
  const float u = size->unit;
  auto digit = [&](int d, float x0, float y0) {
    for (int i = 0; i < kDigits[d].count; ++i) {
      const Stroke& s = kDigits[d].strokes[i];
      w.Line(x0 + s.i0 * u, y0 + s.j0 * u, x0 + s.i1 * u, y0 + s.j1 * u);
    }
  };
  for (int k = 0; k < 12; ++k) {
    const float t = static_cast<float>(k) * kPi / 6;
    // Digits are drawn from their lower left corner, so the anchor on the outer circle is shifted
    // by a fixed amount per numeral. At radius 50 the 12 starts 10 left of the centre and 64 above
    // it.
    const float ax = f.x + (r + size->numeralDistance) * std::sin(t) + kNumeralOffset[k][0];
    const float ay = f.y + (r + size->numeralDistance) * std::cos(t) + kNumeralOffset[k][1];
    const int numeral = k == 0 ? 12 : k;
    if (numeral >= 10) {
      digit(numeral / 10, ax, ay);
      digit(numeral % 10, ax + 10, ay);
    } else {
      digit(numeral, ax, ay);
    }
  }
}

void SetFigureClockFlag() { g_figureClockFlag = 1; }
void ClearFigureClockFlag() { g_figureClockFlag = 0; }
void ClearFigureAnimationFlag() { g_figureAnimationFlag = 0; }
