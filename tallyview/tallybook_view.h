// The viewer's one view: the list of the records that pass the frame's three filters, one
// row per record in file order, rebuilt whole on every update of the document.
#pragma once

#include <QTreeView>
#include <array>
#include <cstdint>
#include <string>



namespace tallyview {

class CTallybookDoc;
class CMainFrame;
class ResultsListModel;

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

  CTallybookDoc* GetDocument() const { return m_doc; }
  int RowCount() const;
  // The width a column needs to show its title and its longest text whole, measured cell
  // by cell through the delegate (slow: for checks).
  int ContentWidth(int column) const;
  // The same from the column's widest text by font metrics, as the list sizes its columns.
  int FastContentWidth(int column) const;
  std::string CellText(int row, int column) const;

 private:
  CMainFrame*         m_frame;
  CTallybookDoc*      m_doc;
  ResultsListModel*   m_model;
  int32_t             m_screenClass = 1;
  int32_t             m_linedReport = 1;
  int32_t             m_totalRecords = 0;
  int32_t             m_filteredRecords = 0;
};

}  // namespace tallyview
