#include "tallyview/tallybook_view.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPrinter>
#include <QToolTip>
#include <cmath>
#include <string_view>

#include "tallyview/file_messages.h"
#include "tallyview/main_frame.h"
#include "tallyview/messages.h"
#include "tallyview/record_text.h"
#include "tallyview/results_model.h"
#include "tallyview/tallybook_doc.h"

namespace tallyview {

const std::array<ListColumn, LIST_COLUMNS> LIST_COLUMN_TABLE = {{
    {"Time and Date of Test            ", Qt::AlignLeft | Qt::AlignVCenter, {180, 204, 230}},
    {"User", Qt::AlignLeft | Qt::AlignVCenter, {200, 244, 274}},
    {"Folder ", Qt::AlignLeft | Qt::AlignVCenter, {60, 50, 66}},
    {"Topic", Qt::AlignLeft | Qt::AlignVCenter, {100, 108, 124}},
    {"Test No", Qt::AlignCenter, {50, 50, 66}},
    {"Score", Qt::AlignCenter, {44, 44, 60}},
    {"Total", Qt::AlignCenter, {44, 44, 60}},
}};

int CTallybookView::ScreenClassForWidth(int width) {
  if (width > 800) return 2;
  if (width > 640) return 1;
  return 0;
}

CTallybookView::CTallybookView(CMainFrame* frame, CTallybookDoc* doc, int screenWidth, QWidget* parent)
    : QTreeView(parent), m_frame(frame), m_doc(doc), m_model(new ResultsListModel(this)) {
  m_screenClass = ScreenClassForWidth(screenWidth);
  if (m_screenClass == 0)
    ShowMessage(CAPTION_WARNING, "The program has been designed for a resolution of 600 by 800 or above!",
                MessageIcon::Information);
  setObjectName("ResultsList");
  setModel(m_model);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAlternatingRowColors(true);
  setSortingEnabled(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setSectionsClickable(false);  // a report: the header does not sort
  header()->setStretchLastSection(false);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setTextElideMode(Qt::ElideRight);  // a column that gives way keeps the start of its texts
  if (m_doc) m_doc->AddUpdateListener([this] { OnUpdate(); });
}

void CTallybookView::OnInitialUpdate() {
  if (m_frame) {
    m_frame->FillUserCombo();
    m_frame->FillAnswerCombo();
    m_frame->FillTopicCombo();
  }
  // One fill with the frame's filters (all 0 at start) stands for the fill with no
  // filters and the update after it, which would list the same rows again.
  OnUpdate();
}

void CTallybookView::OnUpdate() {
  if (m_frame) FillList(m_frame->GetUserFilter(), m_frame->GetAnswerFilter(), m_frame->GetTopicFilter());
  else FillList(0, 0, 0);
}

void CTallybookView::FillList(int32_t user, int32_t answer, int32_t topic) {
  m_model->Fill(m_doc, user, answer, topic);
  for (int c = 0; c < LIST_COLUMNS; ++c) m_contentWidths[static_cast<std::size_t>(c)] = FastContentWidth(c);
  m_fitMode = -1;
  ApplyColumnWidths();
  // The count only where what the file holds is known (0 too: no records yet, or emptied by
  // another program); the empty list of a failed read says nothing of the file.
  if (m_frame && m_doc && m_doc->IsWritable()) m_frame->ShowRecordCount(m_model->rowCount());
}

namespace {

// How the widths were fitted: the screen class's widths, each column as wide as its texts,
// or with the columns below giving way.
enum FitMode { FIT_CLASS_WIDTHS, FIT_TEXT_WIDTHS, FIT_GIVING_WAY };

constexpr int CELL_MARGIN = 8;  // about what the list draws beside a cell's text, both sides together

struct GiveWay {
  int         column;
  const char* least;  // the narrowest it becomes: as wide as this text (none: DateLeastText)
};
// Where the list has no room for every text whole these columns give way in turn, their
// texts elided at the end: the date first (to its weekday, day and month), then the name,
// the topic and the folder. The number columns always stay whole.
constexpr GiveWay GIVE_WAY[] = {{0, nullptr}, {1, "Abcde\u2026"}, {3, "Abcd\u2026"}, {2, "Test\u2026"}};

// The list's date up to its time, with the widest weekday, day and month in fm, then an
// ellipsis: a date that gives way still tells which day its test was taken.
QString DateLeastText(const QFontMetrics& fm) {
  tm date{};
  const auto widest = [&](int& field, int first, int last, const char* format) {
    int best = first, bestWidth = -1;
    for (field = first; field <= last; ++field) {
      const int w = fm.horizontalAdvance(QString::fromLatin1(FormatTime(date, format).c_str()));
      if (w > bestWidth) {
        best = field;
        bestWidth = w;
      }
    }
    field = best;
  };
  widest(date.tm_wday, 0, 6, "%A");
  widest(date.tm_mday, 1, 31, "%d");
  widest(date.tm_mon, 0, 11, "%B");
  const std::string_view format = LIST_TIME_FORMAT;
  const std::string dayPart(format.substr(0, format.find("%H")));
  // The blanks before the time are the first to be elided: the month ends the least text.
  return QString::fromLatin1(FormatTime(date, dayPart.c_str()).c_str()).trimmed() + QChar(0x2026);
}

}  // namespace

void CTallybookView::ApplyColumnWidths() {
  // The screen class's widths where the list has room for them all (a wider font must not
  // clip a text, so the text's width is the least); else each column only as wide as its
  // title and texts; else the columns of GIVE_WAY narrower, in turn, until all fit.
  std::array<int, LIST_COLUMNS> wide{}, widths = m_contentWidths;
  int wideTotal = 0, total = 0;
  for (int c = 0; c < LIST_COLUMNS; ++c) {
    const auto i = static_cast<std::size_t>(c);
    wide[i] = std::max(LIST_COLUMN_TABLE[i].widths[static_cast<std::size_t>(m_screenClass)], m_contentWidths[i]);
    wideTotal += wide[i];
    total += widths[i];
  }
  const int room = viewport()->width();
  const int mode = wideTotal <= room ? FIT_CLASS_WIDTHS : total <= room ? FIT_TEXT_WIDTHS : FIT_GIVING_WAY;
  // A width the user dragged stays until the room changes.
  if (mode == m_fitMode && (mode != FIT_GIVING_WAY || room == m_fitRoom)) return;
  m_fitMode = mode;
  m_fitRoom = room;
  if (mode == FIT_CLASS_WIDTHS) widths = wide;
  for (const GiveWay& g : GIVE_WAY) {
    if (mode != FIT_GIVING_WAY || total <= room) break;
    int& w = widths[static_cast<std::size_t>(g.column)];
    const QString text = g.least ? QString::fromUtf8(g.least) : DateLeastText(fontMetrics());
    const int least = std::min(w, fontMetrics().horizontalAdvance(text) + CELL_MARGIN);
    const int given = std::min(w - least, total - room);
    w -= given;
    total -= given;
  }
  for (int c = 0; c < LIST_COLUMNS; ++c) setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

bool CTallybookView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTreeView::viewportEvent(event);
  // A cell cut short shows its whole text in a tip; one shown whole needs none.
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  if (index.isValid()) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect cell = visualRect(index);
    if (itemDelegateForIndex(index)->sizeHint(option, index).width() > cell.width()) {
      QToolTip::showText(help->globalPos(), m_model->Text(index.row(), index.column()), viewport(), cell);
      return true;
    }
  }
  QToolTip::hideText();
  event->ignore();
  return true;
}

void CTallybookView::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  ApplyColumnWidths();
}

int CTallybookView::FastContentWidth(int column) const {
  int width = header()->sectionSizeHint(column);
  if (m_model->rowCount() == 0) return width;
  // The delegate's margins around the text, taken from one cell.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QModelIndex first = m_model->index(0, column);
  const QFontMetricsF fm(option.font);
  const int margin = itemDelegate()->sizeHint(option, first).width() -
                     static_cast<int>(std::ceil(fm.horizontalAdvance(m_model->Text(0, column))));
  return std::max(width, m_model->WidestText(column, fm) + margin);
}

int CTallybookView::ToggleLinedReport() {
  m_linedReport = m_linedReport != 1 ? 1 : 0;
  return m_linedReport;
}

int CTallybookView::SaveDatabase() {
  const CTallybookDoc::SaveOutcome outcome = m_doc ? m_doc->Save() : CTallybookDoc::SaveOutcome::Failed;
  if (outcome == CTallybookDoc::SaveOutcome::Written) return 1;
  if (outcome == CTallybookDoc::SaveOutcome::Failed) {
    // A full disc is the one failure the teacher can mend at once, so it is named.
    const bool full = m_doc && m_doc->SaveError() == records::FileError::DiscFull;
    ShowAppMessage(full ? WithReasonLine(MSG_SAVE_FAILED, records::DescribeError(records::FileError::DiscFull))
                        : std::string(MSG_SAVE_FAILED));
    return 0;
  }
  // The document now holds the file as another program left it: show that, not the change.
  ShowAppMessage(MSG_CHANGED_OUTSIDE);
  if (m_frame) m_frame->ShowReloadedHeader();
  OnUpdate();
  return 0;
}

int CTallybookView::ContentWidth(int column) const {
  return std::max(sizeHintForColumn(column), header()->sectionSizeHint(column));
}

int CTallybookView::RowCount() const { return m_model->rowCount(); }

std::string CTallybookView::CellText(int row, int column) const {
  return m_model->Text(row, column).toLatin1().toStdString();
}

}  // namespace tallyview
