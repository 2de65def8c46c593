// The list view's printed report: a header with today's date and the filters, the column
// titles, the listed records in a fixed-pitch font (plain, or lined with a grid of rules)
// and the page number, through QPrinter for the printer, the preview and PDF files.
#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTextOption>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "tallyview/main_frame.h"
#include "tallyview/print_dialogs.h"
#include "tallyview/record_text.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"

namespace tallyview {
namespace {

constexpr int TEXT_INDENT = 20;     // the title and record lines start this far right of x0
constexpr int FOOTER_SPACE = 206;   // the footer's distance above the page bottom, less two lines
constexpr int RULE_WIDTH = 4;
// Each column rule's shift from the column's start, so that it clears the text beside it.
constexpr std::array<int, REPORT_COLUMNS> RULE_SHIFTS = {0, 6, 6, 0, -8, -8, -8};
constexpr std::array<const char*, 3> ANSWER_FILTER_NAMES = {"All answer options", "Auto answer option",
                                                            "Manual answer option"};

// The text's top-left corner at (x, y).
// The report font is made FONT_SCALE times its size and drawn scaled down: a font's size
// is a whole number of pixels, and 9 points are 37.5 pixels at 300 dpi.
constexpr double FONT_SCALE = 16;

// The text's top-left corner at (x, y), laid out at the font's design advances (not
// rounded to whole device pixels), so that the columns stand where the rules are.
void DrawTextAt(QPainter& painter, double x, double y, double height, const std::string& text) {
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::NoWrap);
  option.setUseDesignMetrics(true);
  painter.save();
  painter.translate(x, y);
  painter.scale(1 / FONT_SCALE, 1 / FONT_SCALE);
  painter.drawText(QRectF(0, 0, 1e9, height * FONT_SCALE),
                   QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), option);
  painter.restore();
}

// Selects the report's font and pen while a part of the page draws.
class ReportTools {
 public:
  ReportTools(QPainter& painter, const QFont& font, const QPen& pen) : m_painter(painter) {
    m_painter.save();
    m_painter.setFont(font);
    m_painter.setPen(pen);
  }
  ~ReportTools() { m_painter.restore(); }
  ReportTools(const ReportTools&) = delete;
  ReportTools& operator=(const ReportTools&) = delete;

 private:
  QPainter& m_painter;
};

}  // namespace

CTallybookView::~CTallybookView() = default;

double CTallybookView::ScaleX(int units) const {
  return static_cast<double>(units) * m_printerLogPixelsX / REPORT_REFERENCE_DPI;
}
double CTallybookView::ScaleY(int units) const {
  return static_cast<double>(units) * m_printerLogPixelsY / REPORT_REFERENCE_DPI;
}

QPrinter& CTallybookView::Printer() {
  if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *m_printer;
}

void CTallybookView::OnFilePrint() {
  QPrinter& printer = Printer();
  if (!OnPreparePrinting(printer)) return;
  PrintReport(printer);
}

void CTallybookView::OnFilePrintPreview() {
  QPrinter& printer = Printer();
  printer.setPrintRange(QPrinter::AllPages);  // the preview shows every page
  RunPrintPreview(this, printer, [this](QPrinter* p) { PrintReport(*p); });
}

void CTallybookView::OnFilePrintSetup() { RunPageSetupDialog(this, Printer()); }

bool CTallybookView::OnPreparePrinting(QPrinter& printer) { return RunPrintDialog(this, printer); }

int CTallybookView::PrintReport(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  OnBeginPrinting(painter, printer);
  const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
  const int first = range ? printer.fromPage() : 1;
  const int last = range && printer.toPage() > 0 ? printer.toPage() : INT_MAX;
  int printed = 0;
  m_maxPage = INT_MAX;
  for (int page = first; page <= last && page <= std::max(m_maxPage, first); ++page) {
    if (!OnPrepareDC()) break;
    if (printed > 0 && !printer.newPage()) break;
    OnPrint(painter, page);
    ++printed;
  }
  painter.end();
  OnEndPrinting();
  return printed;
}

void CTallybookView::OnBeginPrinting(QPainter& painter, QPrinter& printer) {
  m_printPrepared = 0;
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
  m_physicalWidth = paper.width();
  m_physicalHeight = paper.height();
  m_physicalOffsetX = printable.left() - paper.left();
  m_physicalOffsetY = printable.top() - paper.top();
  m_printerLogPixelsX = painter.device()->logicalDpiX();
  m_printerLogPixelsY = painter.device()->logicalDpiY();
  m_screenLogPixelsX = logicalDpiX();
  m_screenLogPixelsY = logicalDpiY();
  // Courier, 9 points by the printer's horizontal resolution; any fixed-pitch face stands in.
  m_printerFont = QFont("Courier");
  m_printerFont.setStyleHint(QFont::TypeWriter);
  m_printerFont.setFixedPitch(true);
  m_printerFont.setWeight(QFont::Normal);
  m_printerFont.setHintingPreference(QFont::PreferNoHinting);  // advances as designed, unrounded
  m_printerFont.setPixelSize(static_cast<int>(std::lround(9.0 * m_printerLogPixelsX / 72 * FONT_SCALE)));
  // The font's proportions, measured large and scaled to its size on this printer, so that
  // no resolution's rounding or hinting moves a line.
  QFont large = m_printerFont;
  large.setPixelSize(1000);
  const QFontMetricsF big(large);
  const double em = 9.0 * m_printerLogPixelsX / 72 / 1000;
  m_fontAscent = big.ascent() * em;
  m_fontHeight = big.height() * em;
  m_fontLeading = std::max(0.0, big.leading() * em);
  m_charWidthF = big.horizontalAdvance(QLatin1Char('x')) * em;  // fixed pitch: every character's advance
  m_printableWidth = painter.device()->width();
  m_rulePen = QPen(Qt::black);
  m_rulePen.setWidthF(ScaleX(RULE_WIDTH));
  m_rulePen.setCapStyle(Qt::FlatCap);
  m_continuePrinting = 1;
}

void CTallybookView::OnEndPrinting() {
  m_printPrepared = 0;
  m_printerFont = QFont();
}

void CTallybookView::CountFilteredRecords() {
  m_totalRecords = m_doc && m_doc->IsLoaded() ? static_cast<int32_t>(m_doc->Records().size()) : 0;
  int32_t user = 0, answer = 0, topic = 0;
  CurrentFilters(user, answer, topic);
  m_filteredRecords = 0;
  for (int pos = 0; pos < m_totalRecords; ++pos)
    m_filteredRecords += PassesFilter(m_doc->Records()[static_cast<std::size_t>(pos)], user, answer, topic);
}

// One inch from the paper's left edge, or as far left as the widest line (the titles) needs
// to end on the printable area: on A4 paper the inch leaves too little room for them.
double CTallybookView::ReportX0() const {
  double line = 0;
  for (int w : REPORT_WIDTHS) line += m_charWidthF * w;
  const double fit = m_printableWidth - ScaleX(TEXT_INDENT) - line;
  return std::max(0.0, std::min<double>(m_printerLogPixelsX - m_physicalOffsetX, fit));
}

void CTallybookView::OnPrint(QPainter& painter, int page) {
  QRectF rect(0, 0, painter.device()->width(), painter.device()->height());
  PrintPageHeader(painter, rect);
  PrintPageFooter(painter, rect, page);
  if (!m_printPrepared) {
    m_printPrepared = 1;
    CountFilteredRecords();
    m_lineAdvanceF = m_fontHeight + m_fontLeading;
    m_lineHeight = static_cast<int32_t>(std::lround(m_lineAdvanceF));
    m_charWidth = static_cast<int32_t>(std::lround(m_charWidthF));
    m_lineAdvance = m_lineHeight;
    m_linesPerPage = m_lineAdvanceF > 0 ? static_cast<int32_t>(rect.height() / m_lineAdvanceF) : 0;
    // The title line takes one line of the body; a page holds at least one record.
    const int perPage = std::max(1, m_linesPerPage - 1);
    m_pageCount = (m_filteredRecords + perPage - 1) / perPage;
    // Page n starts at the passing record (n - 1) x perPage, whichever pages are printed.
    m_pageStarts.assign(static_cast<std::size_t>(m_pageCount) + 1, m_totalRecords);
    int32_t user = 0, answer = 0, topic = 0;
    CurrentFilters(user, answer, topic);
    int passing = 0;
    for (int pos = 0; pos < m_totalRecords; ++pos) {
      if (!PassesFilter(m_doc->Records()[static_cast<std::size_t>(pos)], user, answer, topic)) continue;
      if (passing % perPage == 0) m_pageStarts[static_cast<std::size_t>(passing / perPage)] = pos;
      ++passing;
    }
    m_maxPage = m_pageCount;
  }
  PrintPageBody(painter, rect, page);
  if (m_maxPage == page) m_continuePrinting = 0;
}

void CTallybookView::PrintPageHeader(QPainter& painter, QRectF& rect) {
  ReportTools tools(painter, m_printerFont, m_rulePen);
  const double line = m_fontHeight + m_fontLeading;
  const double x0 = ReportX0();
  double y = rect.top();
  DrawTextAt(painter, x0, y, m_fontHeight,
             "Maths Results Report dated " +
                 FormatLocalTime(QDateTime::currentSecsSinceEpoch(), "%A, %B %d, %Y."));
  y += 2 * line;

  int32_t user = 0, answer = 0, topic = 0;
  CurrentFilters(user, answer, topic);
  std::string userName = "Unknown User";
  if (m_doc && user >= 0 && user < RESULTS_NAME_SLOTS) {
    // Counted within the header's names, as the user list counts them.
    const char* name = m_doc->Header().userNames[user];
    const std::size_t room = sizeof m_doc->Header().userNames - RESULTS_NAME_BYTES * static_cast<std::size_t>(user);
    const std::size_t length = ::strnlen(name, room);
    if (length >= 1 && length <= 32) userName = OneLine(std::string_view(name, length));
  }
  const std::string topicName = topic == 0 ? "All Topics" : std::string(TopicName(topic - 1));
  const std::string answerName = answer >= 0 && answer <= 2 ? ANSWER_FILTER_NAMES[answer] : "Unknown";
  DrawTextAt(painter, x0, y, m_fontHeight,
             "Filter: User Name: " + userName + "   Topic: " + topicName + "   Answer: " + answerName);
  y += 2 * line;
  if (!m_linedReport) painter.drawLine(QLineF(x0, y, rect.right(), y));
  rect.setTop(y);
}

void CTallybookView::PrintPageFooter(QPainter& painter, QRectF& rect, int page) {
  ReportTools tools(painter, m_printerFont, m_rulePen);
  const std::string text = "Page No " + std::to_string(page);
  const double textHeight = m_fontHeight;
  const double line = m_fontHeight + m_fontLeading;
  const double x0 = ReportX0();
  // Two lines and the rule above the bottom; lifted when the font's lines are taller
  // than that space, so that the page number stays on the printable area (with a
  // quarter line to spare for the glyphs' own overhang).
  const double bottom = rect.bottom();
  const double y0 =
      std::min(bottom + 2 * textHeight - ScaleY(FOOTER_SPACE), bottom - line - 2 * textHeight - line / 4);
  const double y1 = y0 + line;
  if (!m_linedReport) painter.drawLine(QLineF(x0, y1, rect.right(), y1));
  DrawTextAt(painter, x0, y1 + textHeight, m_fontHeight, text);
  m_footerText = QRectF(x0, y1 + textHeight, m_charWidthF * static_cast<double>(text.size()), textHeight);
  rect.setBottom(y0);
}

void CTallybookView::PrintPageBody(QPainter& painter, const QRectF& rect, int page) {
  ReportTools tools(painter, m_printerFont, m_rulePen);
  const double textHeight = m_fontHeight;
  const double x0 = ReportX0();
  const double textX = x0 + ScaleX(TEXT_INDENT);
  const auto across = [&](double y) { painter.drawLine(QLineF(x0, y, rect.right(), y)); };
  double y = rect.top();
  std::string titles;
  for (std::string_view t : REPORT_TITLES) titles += t;
  DrawTextAt(painter, textX, y, m_fontHeight, titles);
  y += m_lineAdvanceF;
  int rows = 1;
  if (page > m_pageCount || page < 1) {
    m_continuePrinting = 0;
    return;
  }
  const int perPage = std::max(1, m_linesPerPage - 1);
  int32_t user = 0, answer = 0, topic = 0;
  CurrentFilters(user, answer, topic);
  int pos = m_pageStarts[static_cast<std::size_t>(page - 1)];
  m_nextRecord = (page - 1) * perPage;
  for (; pos < m_totalRecords; ++pos) {
    if (PassesFilter(m_doc->Records()[static_cast<std::size_t>(pos)], user, answer, topic)) {
      DrawTextAt(painter, textX, y, m_fontHeight, FormatPrintLine(pos));
      if (m_linedReport || rows == 1 || rows == 2) across(y - textHeight);
      y += m_lineAdvanceF;
      ++m_nextRecord;
      ++rows;
    }
    if (m_nextRecord >= m_filteredRecords) {
      m_continuePrinting = 0;
      break;
    }
    if (rows > perPage) break;
  }
  if (m_linedReport) {
    across(y - textHeight);
    y += m_lineAdvanceF;
    across(y - textHeight);
    double xc = x0;
    for (int j = 0; j < REPORT_COLUMNS; ++j) {
      const double x = xc + ScaleX(RULE_SHIFTS[j]);
      painter.drawLine(QLineF(x, rect.top(), x, y - textHeight));
      xc += m_charWidthF * REPORT_WIDTHS[j];
    }
    painter.drawLine(QLineF(rect.right(), rect.top(), rect.right(), y - textHeight));
  }
}

std::string CTallybookView::FormatPrintLine(int pos) const {
  return FormatReportLine(m_doc->Header(), m_doc->Records()[static_cast<std::size_t>(pos)]);
}

}  // namespace tallyview
