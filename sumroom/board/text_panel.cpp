/*
 * Lays out a text panel as a grid of character cells beside a room box, fills its lines with
 * credit pages or hover help, and passes them on as glyphs. PlaceTextPanel sets the cell
 * positions, blanks the text and records the placement, which ShowHoverHelp reads so as to leave
 * the intro and side placements alone. Credit pages and hover help take the same path: write the
 * text, set g_panelLineFlags, then call MapPanelTextToGlyphs. That order matters, because the
 * mapping skips lines whose flag is 0.
 */
#include "sumroom/board/text_panel.h"

#include <cstring>

#include "sumroom/board/board.h"
#include "sumroom/board/glyph_mapping.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/shell/panel_lights.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kParked = 9999;  // a cell far off the screen box
constexpr float P = kParked;

constexpr int kPanelTextLines = 4;  // credit pages and hover help write lines 0..3

// Row heights of the side placement, down from the lowered screen's top.
constexpr float kSideRowDrop[PANEL_LINES] = {58, 106, 187, 239, 288, 338, 387};
constexpr float kScreenLowY = 280;

const char* const kCreditPages[CREDIT_PAGE_COUNT][kPanelTextLines] = {
    {"                ", "                ", "                ", "                "},
    {"   KESTRAVON    ", "    PRESENTS    ", "                ", "                "},
    {"  SUMSPROUT     ", "   ADDITION     ", " ON ZEPHYRSTEAD ", "                "},
    {"                ", "                ", "                ", "                "},
    {" MANY THANKS TO ", "  NASA FOR THE  ", "  EARTH IMAGE   ", "                "},
    {"   PLEASE       ", "    ENTER       ", "                ", "                "},
};
// How many leading lines of each page are flagged for mapping. Page 3 is blank yet flags three
// lines, so its spaces go through the mapper in place of the three lines of page 2.
constexpr int kCreditFlaggedLines[CREDIT_PAGE_COUNT] = {0, 2, 3, 3, 3, 2};

constexpr char kBlank15[] = "               ";
constexpr char kBlank17[] = "                 ";

const char* const kTestHelp[9][kPanelTextLines] = {
    {"TEST 1         ", kBlank15, kBlank15, kBlank15},     {"TEST 2           ", kBlank17, kBlank17, kBlank17},
    {"TEST 3           ", kBlank17, kBlank17, kBlank17}, {"TEST 4           ", kBlank17, kBlank17, kBlank17},
    {"TEST 5           ", kBlank17, kBlank17, kBlank17}, {"TEST 6           ", kBlank17, kBlank17, kBlank17},
    {"TEST 7           ", kBlank17, kBlank17, kBlank17}, {"TEST 8           ", kBlank17, kBlank17, kBlank17},
    {"TEST 9           ", kBlank17, kBlank17, kBlank17},
};

// Indexed by the button number that HitTestControlButtons returns, so the order of the rows must
// match the order of g_panelHitRects.
const char* const kButtonHelp[PANEL_BUTTON_COUNT][kPanelTextLines] = {
    {"TOPIC 1        ", "COUNTING       ", kBlank15, kBlank15},
    {"TOPIC 2          ", "NUMBER SYSTEM    ", kBlank17, kBlank17},
    {"TOPIC 3          ", "ADDITION         ", kBlank17, kBlank17},
    {"TOPIC 4          ", "SUBTRACTION      ", kBlank17, kBlank17},
    {"TOPIC 5          ", "MULTIPLICATION   ", kBlank17, kBlank17},
    {"TOPIC 6          ", "DIVISION         ", kBlank17, kBlank17},
    {"TOPIC 7          ", "2D AND 3D        ", "SHAPES           ", kBlank17},
    {"TOPIC 8          ", "FRACTIONS        ", kBlank17, kBlank17},
    {"TOPIC 9          ", "TIME             ", kBlank17, kBlank17},
    {"ANCHOR VIEW TO   ", "AN IDEAL POSITION", "IN FRONT OF THE  ", "BOARD            "},
    {"ALL MODES        ", "ARE OFF          ", kBlank17, kBlank17},
    {"HELP MODE        ", "SELECT 1 TO 9    ", "ON THE NUMERIC   ", "KEYPAD           "},
    {"LEARN MODE       ", "SELECT 1 TO 9    ", "ON THE NUMERIC   ", "KEYPAD           "},
    {"TEST MODE SELECT ", "1 TO 9 ON NUMERIC", "KEYPAD THEN PRESS", "SPACE BAR        "},
    {"MOUSE VERSION    ", "OF RETURN KEY    ", kBlank17, kBlank17},
    {"MOUSE VERSION    ", "OF SPACE BAR     ", kBlank17, kBlank17},
    {"INSERT MODE      ", "TOGGLES FROM     ", "OVERWRITE  TO    ", "INSERT           "},
    {"MANUAL ANSWER    ", "OPTION FORCES YOU", "TO PRESS THE     ", "RETURN KEY       "},
};

// The right column's buttons in the order the hit test tries them.
constexpr int kRightColumnOrder[] = {16, 10, 11, 12, 13, 14, 15, 9, 17};

// Changes the text alone; the glyphs keep their old content until flagged lines are mapped again.
void blankPanelText() {
  for (int n = 0; n < PANEL_LINES; ++n) WritePanelLine(n, "");
}

void setAllLineFlags(int flag) {
  for (int32_t& f : g_panelLineFlags) f = flag;
}

// Lines from kPanelTextLines on keep whatever text they had.
void writeTextLines(const char* const* lines) {
  for (int n = 0; n < kPanelTextLines; ++n) WritePanelLine(n, lines[n]);
}

}  // namespace

// x of each side-placement cell from the screen box, line by line.
const float g_panelSideColumnX[PANEL_CELL_COUNT] = {
    148, 192, 229, 264, 326, 362, 404, 438, 498, P,   P,   P,   P,   P,   P,   P,   P,   P,   P,   P,   P,
    40,  70,  100, 148, 192, 229, 264, 326, 362, 404, 438, 498, P,   P,   P,   P,   P,   P,   P,   P,   P,
    108, 150, 190, 224, 266, 304, 342, 384, 420, 457, 556, 583, 608, 635, 670, P,   P,   P,   P,   P,   P,
    35,  65,  95,  134, 184, 213, 248, 282, 324, 360, 404, 440, 478, 650, 675, 700, 810, 842, 880, P,   P,
    14,  39,  64,  94,  140, 180, 222, 258, 294, 332, 370, 410, 450, 560, 590, 620, 808, 842, 880, P,   P,
    15,  45,  70,  95,  120, 200, 236, 274, 312, 350, 388, 430, 712, 806, 842, 880, P,   P,   P,   P,   P,
    37,  62,  90,  118, 155, 180, 205, 248, 284, 320, 356, 392, 670, 712, 752, 810, P,   P,   P,   P,   P,
};

// A null text counts as empty, and text longer than PANEL_COLUMNS is cut. The rest of the line is
// padded with spaces, so nothing of a longer earlier text remains: a 15-character string gets
// PANEL_COLUMNS - 15 of them. Each slot needs one byte more than PANEL_COLUMNS for the terminator.
void WritePanelLine(int line, const char* text) {
  if (line < 0 || line >= PANEL_LINES) return;
  char* slot = g_panelText[line];
  size_t n = text ? strnlen(text, PANEL_COLUMNS) : 0;
  if (n) std::memcpy(slot, text, n);
  std::memset(slot + n, ' ', PANEL_COLUMNS - n);
  slot[PANEL_COLUMNS] = '\0';
}

void PlaceTextPanel(int placement) {
  // Indexed by the placement value itself, which is within range by then because the switch
  // returns early for unknown values. The one turned entry, minus three quarters of a turn, leaves
  // the text facing the same way as plus a quarter turn.
  const float rotation[] = {0, -(kPi + kPi / 2), 0, 0};
  D3DVECTOR p{}, s{};
  switch (placement) {
    // Columns are 42 units apart, starting 20 in from the box: column 3 lies at p.x + 146. Row
    // heights come from the board's own line offsets.
    case PANEL_ON_BOARD:
      p = GetRoomBoxPosition(ROOM_BOX_PANEL);
      s = GetRoomBoxSize(ROOM_BOX_PANEL);
      for (int n = 0; n < PANEL_LINES; ++n)
        for (int c = 0; c < PANEL_COLUMNS; ++c)
          g_panelCellPos[n * PANEL_COLUMNS + c] = {p.x + 20 + 42 * static_cast<float>(c),
                                                   p.y + s.y + CBoard::GetLineOffsetY(n), p.z - 8};
      break;
    case PANEL_INTRO:
      p = GetRoomBoxPosition(ROOM_BOX_DOOR);
      s = GetRoomBoxSize(ROOM_BOX_DOOR);
      // Each line steps 40 units back in x and the columns run along z.
      for (int n = 0; n < PANEL_LINES; ++n)
        for (int c = 0; c < PANEL_COLUMNS; ++c)
          g_panelCellPos[n * PANEL_COLUMNS + c] = {p.x - 8 - 40 * static_cast<float>(n),
                                                   p.y + s.y - 300 + CBoard::GetLineOffsetY(n),
                                                   p.z + s.z - 4 - 36 * static_cast<float>(c)};
      break;
    case PANEL_SIDE:
      p = GetRoomBoxPosition(ROOM_BOX_SCREEN);
      s = GetRoomBoxSize(ROOM_BOX_SCREEN);
      for (int n = 0; n < PANEL_LINES; ++n) {
        // The height builds on kScreenLowY and not on the box's own y: the first row lies at 280 +
        // s.y - 58 = s.y + 222, the last at s.y - 107.
        g_panelRowY[n] = kScreenLowY + s.y - kSideRowDrop[n];
        for (int c = 0; c < PANEL_COLUMNS; ++c) {
          const int i = n * PANEL_COLUMNS + c;
          g_panelCellPos[i] = {p.x + g_panelSideColumnX[i], g_panelRowY[n], p.z - 8};
        }
      }
      break;
    default:
      // An unknown placement hides the panel and falls back to the board placement, but leaves
      // cell positions, text, flags and rotation as they were.
      g_panelPlacement = PANEL_ON_BOARD;
      g_panelVisible = 0;
      return;
  }
  g_panelPlacement = placement;
  // Must come before ShowCreditPage(0), which writes just the first four lines; the lower ones
  // would otherwise keep text from an earlier placement.
  blankPanelText();
  g_panelRotation = rotation[placement];
  if (placement == PANEL_INTRO) {
    ShowCreditPage(0);
  } else {
    setAllLineFlags(0);
  }
  g_panelVisible = placement == PANEL_ON_BOARD ? 0 : 1;  // on the board, the hover help shows it
}

void ClearTextPanel() {
  blankPanelText();
  // The flags go up first because unflagged lines are not mapped; with them down, the blanks would
  // never reach the glyphs. They drop again once the mapping is done.
  setAllLineFlags(1);
  MapPanelTextToGlyphs();
  setAllLineFlags(0);
}

// A page number out of range changes nothing, so the current page stays.
void ShowCreditPage(int page) {
  if (page < 0 || page >= CREDIT_PAGE_COUNT) return;
  g_panelCreditPage = page;
  writeTextLines(kCreditPages[page]);
  for (int n = 0; n < PANEL_LINES; ++n) g_panelLineFlags[n] = n < kCreditFlaggedLines[page] ? 1 : 0;
  MapPanelTextToGlyphs();
}

void ShowHoverHelp(int x, int y) {
  if (g_panelPlacement == PANEL_INTRO || g_panelPlacement == PANEL_SIDE) return;
  const int mode = GetInteractionMode();
  // Compares x alone, and an x exactly on either edge still counts as on the board.
  const bool besideBoard = x < g_boardGrid.GetLeft() || x > g_boardGrid.GetRight();
  // In learn and help modes the hit test is skipped, and the resulting -1 hides the panel below.
  const int button = besideBoard && mode != MODE_LEARN && mode != MODE_HELP ? HitTestControlButtons(x, y) : -1;
  const bool testLoaded = g_board && g_board->testState != TEST_IDLE;
  // While a test is loaded, the buttons from PANEL_BUTTON_TEST to PANEL_BUTTON_SPACE show no help.
  if (button < 0 || (testLoaded && button >= PANEL_BUTTON_TEST && button <= PANEL_BUTTON_SPACE)) {
    g_panelVisible = 0;
    return;
  }
  // Buttons 0 to 8 have two meanings: button 2 shows "TEST 3" in test mode and "TOPIC 3" in the
  // other modes that get here. The button is not negative at this point, so both lookups stay
  // inside their tables.
  writeTextLines(mode == MODE_TEST && button <= 8 ? kTestHelp[button] : kButtonHelp[button]);
  for (int n = 0; n < PANEL_LINES; ++n) g_panelLineFlags[n] = n < kPanelTextLines ? 1 : 0;
  MapPanelTextToGlyphs();
  g_panelVisible = 1;
}

// Returns the button under the point, or -1. Each column takes its x range from one rectangle,
// button 0 or the insert button, and then compares y alone, so a column's buttons must share that
// x range. Comparisons are strict: a point exactly on an edge misses.
int HitTestControlButtons(int x, int y) {
  const PanelHitRect& first = g_panelHitRects[0];
  if (first.xMin < x && x < first.xMax) {
    for (int b = 0; b <= 8; ++b)
      if (g_panelHitRects[b].yMin < y && y < g_panelHitRects[b].yMax) return b;
    // A point within the left column's x range never goes on to the right column, even when it
    // falls between two buttons.
    return -1;
  }
  const PanelHitRect& insert = g_panelHitRects[PANEL_BUTTON_INSERT];
  if (insert.xMin < x && x < insert.xMax) {
    // The first match wins, so the order decides if two y ranges overlap.
    for (int b : kRightColumnOrder)
      if (g_panelHitRects[b].yMin < y && y < g_panelHitRects[b].yMax) return b;
  }
  return -1;
}

// Line n owns the PANEL_COLUMNS glyph slots from n * PANEL_COLUMNS on. The null test comes before
// the offset is added, so the mapper receives a plain null when there is no glyph array, not a bad
// address for the later lines.
void MapPanelTextToGlyphs() {
  for (int n = 0; n < PANEL_LINES; ++n)
    if (g_panelLineFlags[n])
      MapGlyphLine(MAPPER_PANEL, g_panelText[n], g_panelGlyphs ? g_panelGlyphs + n * PANEL_COLUMNS : nullptr,
                   PANEL_COLUMNS);
}
