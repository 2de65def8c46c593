// The filter bar's body: groups of a label and its controls, in one row when the window is
// wide enough and in as many rows as its width needs when not, so that no control is ever
// out of sight. The main frame puts it in its dialog bar.
#pragma once

#include <QWidget>
#include <vector>

namespace tallyview {

class FilterBarFlow : public QWidget {
 public:
  // WithPrevious: the group stands right after the one before it, as close as a group's own
  // controls, and moves to a new row with it; only when the two are wider than a whole row
  // does it start the next row on its own.
  enum class Join { Alone, WithPrevious };

  explicit FilterBarFlow(QWidget* parent = nullptr);

  // A group keeps its own size hint (its controls have fixed widths) and is never split.
  void AddGroup(QWidget* group, Join join = Join::Alone);
  int  RowCount() const { return m_rows; }

  // One row of every group, at the height the present width needs.
  QSize sizeHint() const override;
  // The widest group, at the height the present width needs.
  QSize minimumSizeHint() const override;

 protected:
  // A group's size changes with its controls (a list made wider for a longer name).
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Group {
    QWidget* widget;
    Join     join;
  };
  // Places the groups for width (moves them when place is true); returns the rows used.
  int  Flow(int width, bool place) const;
  int  RowHeight() const;
  int  HeightFor(int rows) const;
  int  Gap() const;  // between groups that are not joined

  std::vector<Group> m_groups;
  int                m_rows = 1;
};

}  // namespace tallyview
