/*
 * Lays groups out from left to right and wraps them into as many rows as the width needs. Flow
 * does the placing; resizeEvent and event run it and keep the row count in m_rows, from which both
 * size hints take their height. A new count is announced through updateGeometry.
 */
#include "tallyview/filter_bar_flow.h"

#include <QEvent>
#include <QResizeEvent>
#include <algorithm>

namespace tallyview {
namespace {

constexpr int MARGIN_X = 4, MARGIN_Y = 2;
constexpr int ROW_GAP = 2;
constexpr int JOIN_GAP = 6;  // as a group's own controls stand apart

}  // namespace

FilterBarFlow::FilterBarFlow(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FilterBarFlow::AddGroup(QWidget* group, Join join) {
  group->setParent(this);
  m_groups.push_back({group, m_groups.empty() ? Join::Alone : join});
  updateGeometry();
}

int FilterBarFlow::Gap() const { return fontMetrics().averageCharWidth() * 2; }  // as the row's own spacing

int FilterBarFlow::RowHeight() const {
  int height = 0;
  for (const Group& g : m_groups) height = std::max(height, g.widget->sizeHint().height());
  return height;
}

// Two rows of height 20 need 2*2 + 2*20 + 2 = 46 pixels.
int FilterBarFlow::HeightFor(int rows) const { return 2 * MARGIN_Y + rows * RowHeight() + (rows - 1) * ROW_GAP; }

int FilterBarFlow::Flow(int width, bool place) const {
  const int gap = Gap();
  const int rowHeight = RowHeight();
  const int right = width - MARGIN_X;
  int x = MARGIN_X, y = MARGIN_Y, rows = 1;
  const auto newRow = [&] {
    x = MARGIN_X;
    y += rowHeight + ROW_GAP;
    ++rows;
  };
  const auto put = [&](QWidget* w) {
    const QSize size = w->sizeHint();
    if (place) w->setGeometry(x, y + (rowHeight - size.height()) / 2, size.width(), size.height());
    x += size.width();
  };
  for (std::size_t i = 0; i < m_groups.size();) {
    // A group and those joined to it.
    std::size_t end = i + 1;
    int together = m_groups[i].widget->sizeHint().width();
    for (; end < m_groups.size() && m_groups[end].join == Join::WithPrevious; ++end)
      together += JOIN_GAP + m_groups[end].widget->sizeHint().width();
    if (together <= right - MARGIN_X) {
      // With width 300 the limit is 296: after a group of 100 and a gap of 12, x is 116, so 200
      // more would reach 316 and wraps.
      if (x > MARGIN_X && x + together > right) newRow();
      for (std::size_t k = i; k < end; ++k) {
        if (k > i) x += JOIN_GAP;
        put(m_groups[k].widget);
      }
    } else {
      for (std::size_t k = i; k < end; ++k) {
        if (k > i) x += gap;
        // A group wider than the whole row stays at the row's start, where another row would not
        // help.
        if (x > MARGIN_X && x + m_groups[k].widget->sizeHint().width() > right) newRow();
        put(m_groups[k].widget);
      }
    }
    x += gap;
    i = end;
  }
  return rows;
}

QSize FilterBarFlow::sizeHint() const {
  int oneRow = 2 * MARGIN_X;
  for (std::size_t i = 0; i < m_groups.size(); ++i) {
    // These are the gaps Flow uses, so at this width everything fits one row, however many rows
    // there are now.
    if (i > 0) oneRow += m_groups[i].join == Join::WithPrevious ? JOIN_GAP : Gap();
    oneRow += m_groups[i].widget->sizeHint().width();
  }
  return QSize(oneRow, HeightFor(m_rows));
}

QSize FilterBarFlow::minimumSizeHint() const {
  int widest = 0;
  for (const Group& g : m_groups) widest = std::max(widest, g.widget->sizeHint().width());
  return QSize(widest + 2 * MARGIN_X, HeightFor(m_rows));
}

bool FilterBarFlow::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    // The bar has no QLayout, so a child's changed size hint arrives here; with the bar's width
    // unchanged, no resizeEvent would place the groups again.
    m_rows = Flow(width(), true);
    updateGeometry();  // the bar takes the new height, and the new width of one row
  }
  return QWidget::event(event);
}

void FilterBarFlow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int rows = Flow(event->size().width(), true);
  // Height changes land here too; asking only on a new count avoids needless relayouts.
  if (rows != m_rows) {
    m_rows = rows;
    updateGeometry();  // the bar takes the new height
  }
}

}  // namespace tallyview
