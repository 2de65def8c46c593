// The filter bar's body: groups of a label and its controls, in one row when the window is
// wide enough and in as many rows as its width needs when not, so that no control is ever
// out of sight. The main frame puts it in its dialog bar.
#pragma once

#include <QWidget>
#include <vector>

namespace tallyview {

class FilterBarFlow : public QWidget {
 public:
  explicit FilterBarFlow(QWidget* parent = nullptr);

  // A group keeps its own size hint (its controls have fixed widths) and is never split.
  void AddGroup(QWidget* group);
  int  RowCount() const { return m_rows; }

  // One row of every group, at the height the present width needs.
  QSize sizeHint() const override;
  // The widest group, at the height the present width needs.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the groups for width (moves them when place is true); returns the rows used.
  int Flow(int width, bool place) const;
  int RowHeight() const;
  int HeightFor(int rows) const;

  std::vector<QWidget*> m_groups;
  int                   m_rows = 1;
};

}  // namespace tallyview
