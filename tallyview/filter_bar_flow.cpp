#include "tallyview/filter_bar_flow.h"

#include <QResizeEvent>
#include <algorithm>

namespace tallyview {
namespace {

constexpr int MARGIN_X = 4, MARGIN_Y = 2;
constexpr int ROW_GAP = 2;

}  // namespace

FilterBarFlow::FilterBarFlow(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FilterBarFlow::AddGroup(QWidget* group) {
  group->setParent(this);
  m_groups.push_back(group);
  updateGeometry();
}

int FilterBarFlow::RowHeight() const {
  int height = 0;
  for (const QWidget* g : m_groups) height = std::max(height, g->sizeHint().height());
  return height;
}

int FilterBarFlow::HeightFor(int rows) const { return 2 * MARGIN_Y + rows * RowHeight() + (rows - 1) * ROW_GAP; }

int FilterBarFlow::Flow(int width, bool place) const {
  const int gap = fontMetrics().averageCharWidth() * 2;  // between groups, as the row's own spacing
  const int rowHeight = RowHeight();
  int x = MARGIN_X, y = MARGIN_Y, rows = 1;
  for (QWidget* g : m_groups) {
    const QSize size = g->sizeHint();
    if (x > MARGIN_X && x + size.width() > width - MARGIN_X) {
      x = MARGIN_X;
      y += rowHeight + ROW_GAP;
      ++rows;
    }
    if (place) g->setGeometry(x, y + (rowHeight - size.height()) / 2, size.width(), size.height());
    x += size.width() + gap;
  }
  return rows;
}

QSize FilterBarFlow::sizeHint() const {
  const int oneRow = [&] {
    const int gap = fontMetrics().averageCharWidth() * 2;
    int w = 2 * MARGIN_X - gap;
    for (const QWidget* g : m_groups) w += g->sizeHint().width() + gap;
    return w;
  }();
  return QSize(oneRow, HeightFor(m_rows));
}

QSize FilterBarFlow::minimumSizeHint() const {
  int widest = 0;
  for (const QWidget* g : m_groups) widest = std::max(widest, g->sizeHint().width());
  return QSize(widest + 2 * MARGIN_X, HeightFor(m_rows));
}

void FilterBarFlow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int rows = Flow(event->size().width(), true);
  if (rows != m_rows) {
    m_rows = rows;
    updateGeometry();  // the bar takes the new height
  }
}

}  // namespace tallyview
