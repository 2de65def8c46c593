// The viewer's one view: the list of the records that pass the frame's three filters, one
// row per record in file order, rebuilt whole on every update of the document. The report
// (view_print.cpp), the export and the deletions (view_edit.cpp) are its operations too.
#pragma once

#include <QFont>
#include <QPen>
#include <QRectF>
#include <QTreeView>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/results_file.h"

class QPainter;
class QPrinter;

namespace tallyview {

class CTallybookDoc;
class CMainFrame;
class ResultsListModel;

// The report's indent and rule shifts are device units of a printer of this resolution:
// there each column rule stands in the blank before the column's text, where read as units
// of 300 dpi they reach twice as far, into the last letter before it. Every position,
// offset and pen width is scaled from these units to the printer's, so that a report lays
// out alike at 300, 600 or 1200 dpi.
inline constexpr int REPORT_REFERENCE_DPI = 600;

inline constexpr int LIST_COLUMNS = 7;
inline constexpr int SCREEN_CLASSES = 3;

struct ListColumn {
  const char* title;
  Qt::Alignment align;
  std::array<int, SCREEN_CLASSES> widths;  // by screen class 0, 1, 2
};
extern const std::array<ListColumn, LIST_COLUMNS> LIST_COLUMN_TABLE;

class CTallybookView : public QTreeView {
  Q_OBJECT
 public:
  // screenWidth picks the column widths; below 641 pixels a warning is shown once.
  CTallybookView(CMainFrame* frame, CTallybookDoc* doc, int screenWidth, QWidget* parent = nullptr);
  ~CTallybookView() override;

  // 2 above 800 pixels, 1 above 640, else 0.
  static int ScreenClassForWidth(int width);
  int GetScreenClass() const { return m_screenClass; }

  void OnInitialUpdate();  // fills the frame's combos, then the list
  void OnUpdate();         // drops every row and column, then FillList with the frame's filters
  void FillList(int32_t user, int32_t answer, int32_t topic);
  int  ToggleLinedReport();
  int  IsLinedReport() const { return m_linedReport; }
  // Writes the whole file; "Error saving database" on failure. Returns 1 when written.
  int SaveDatabase();

  // Export and deletions (view_edit.cpp). Each deletion asks first, rewrites the file
  // whole and relists; the frame updates all views after a menu deletion.
  void        ExportText();  // the listed records into "resultex.txt"
  std::string FormatExportLine(int pos, char delim) const;
  void        DeleteAllRecords();
  void        DeleteDisplayedRecords();
  void        DeleteOldestRecords();
  // The right button on the list: deletes the record of the row under point, if any.
  void OnRButtonDown(const QPoint& point);
  // The file position of the n-th record (from 0) that passes the filters; none when
  // fewer pass.
  std::optional<int> FindFilteredRecord(int n, int32_t user, int32_t answer, int32_t topic) const;

  CTallybookDoc* GetDocument() const { return m_doc; }
  int RowCount() const;
  // The width a column needs to show its title and its longest text whole, measured cell
  // by cell through the delegate (slow: for checks).
  int ContentWidth(int column) const;
  // The same from the column's widest text by font metrics, as the list sizes its columns.
  int FastContentWidth(int column) const;
  std::string CellText(int row, int column) const;

  // Report printing (view_print.cpp). The commands run the dialogs, then the print loop.
  void OnFilePrint();
  void OnFilePrintPreview();
  void OnFilePrintSetup();
  QPrinter& Printer();  // the printer and page settings, kept for the session
  // The print loop: pages from the printer's range (all when none is set) until the job
  // ends; returns the number of pages printed.
  int  PrintReport(QPrinter& printer);
  bool OnPreparePrinting(QPrinter& printer);  // the print dialog; false when cancelled
  void OnBeginPrinting(QPainter& painter, QPrinter& printer);
  bool OnPrepareDC() const { return m_continuePrinting != 0; }  // the job goes on
  void OnPrint(QPainter& painter, int page);
  void OnEndPrinting();
  // Positions are kept in fractions of a device unit, so that no rounding builds up.
  void PrintPageHeader(QPainter& painter, QRectF& rect);
  void PrintPageFooter(QPainter& painter, QRectF& rect, int page);
  void PrintPageBody(QPainter& painter, const QRectF& rect, int page);
  std::string FormatPrintLine(int pos) const;
  void CountFilteredRecords();

  // The layout of the job under way (for tests).
  int PageCount() const { return m_pageCount; }
  int LinesPerPage() const { return m_linesPerPage; }
  // The page number's text box on the last page printed, in device units.
  QRectF LastFooterTextRect() const { return m_footerText; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;  // the tip with the whole text of a cell cut short

 private:
  void ApplyColumnWidths();
  // Drops the records for which goes(position) holds, keeping the others in file order,
  // then saves and relists (the rebuild every deletion shares).
  void RebuildWithout(const std::function<bool(int pos, const ResultRecord&)>& goes);
  void CurrentFilters(int32_t& user, int32_t& answer, int32_t& topic) const;

  double ScaleX(int units) const;  // reference units to the printer's device units
  double ScaleY(int units) const;
  double ReportX0() const;

  CMainFrame*         m_frame;
  CTallybookDoc*      m_doc;
  ResultsListModel*   m_model;
  int32_t             m_screenClass = 1;
  int32_t             m_lineAdvance = 0;
  int32_t             m_linesPerPage = 0;
  int32_t             m_pageCount = 0;
  int32_t             m_charWidth = 0, m_lineHeight = 0;
  int32_t             m_continuePrinting = 0;
  int32_t             m_printPrepared = 0;
  int32_t             m_linedReport = 1;
  QFont               m_printerFont;
  QPen                m_rulePen;
  int32_t             m_physicalWidth = 0, m_physicalHeight = 0, m_physicalOffsetX = 0, m_physicalOffsetY = 0;
  int32_t             m_screenLogPixelsX = 96, m_screenLogPixelsY = 96;
  int32_t             m_printerLogPixelsX = REPORT_REFERENCE_DPI, m_printerLogPixelsY = REPORT_REFERENCE_DPI;
  int32_t             m_nextRecord = 0;
  int32_t             m_totalRecords = 0;
  int32_t             m_filteredRecords = 0;
  int32_t             m_maxPage = 0;  // the print loop's last page, set by the first page printed
  std::array<int, LIST_COLUMNS> m_contentWidths{};  // each column's title and widest text, at the last fill
  int                           m_fitMode = -1;     // how the widths were last fitted (view.cpp), -1
                                                    // before the widths of a fill are applied
  int                           m_fitRoom = 0;      // the list's width they were fitted to
  // File position of the first record of page n at n - 1, for every page of the report.
  std::vector<int32_t>      m_pageStarts;
  QRectF                    m_footerText;
  double                    m_lineAdvanceF = 0, m_charWidthF = 0;  // unrounded line advance and pitch
  double                    m_printableWidth = 0;
  double                    m_fontAscent = 0, m_fontHeight = 0, m_fontLeading = 0;  // device units
  std::unique_ptr<QPrinter> m_printer;
};

}  // namespace tallyview
