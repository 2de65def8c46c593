#include "tallyview/tallybook_view.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include "tallyview/main_frame.h"
#include "tallyview/messages.h"
#include "tallyview/record_text.h"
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
    : QTreeView(parent), m_frame(frame), m_doc(doc), m_model(new QStandardItemModel(this)) {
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
  if (m_doc) m_doc->AddUpdateListener([this] { OnUpdate(); });
}

void CTallybookView::OnInitialUpdate() {
  if (m_frame) {
    m_frame->FillUserCombo();
    m_frame->FillAnswerCombo();
    m_frame->FillTopicCombo();
  }
  FillList(0, 0, 0);
  OnUpdate();
}

void CTallybookView::OnUpdate() {
  m_model->clear();  // every row and every column
  if (m_frame) FillList(m_frame->GetUserFilter(), m_frame->GetAnswerFilter(), m_frame->GetTopicFilter());
  else FillList(0, 0, 0);
}

void CTallybookView::FillList(int32_t user, int32_t answer, int32_t topic) {
  m_model->clear();
  m_model->setColumnCount(LIST_COLUMNS);
  for (int c = 0; c < LIST_COLUMNS; ++c) {
    auto* item = new QStandardItem(QString::fromLatin1(LIST_COLUMN_TABLE[c].title));
    item->setTextAlignment(LIST_COLUMN_TABLE[c].align);
    m_model->setHorizontalHeaderItem(c, item);
  }
  int rows = 0;
  if (m_doc && m_doc->IsLoaded()) {
    const ResultsHeader& header = m_doc->Header();
    for (const ResultRecord& r : m_doc->Records()) {
      if (!PassesFilter(r, user, answer, topic)) continue;
      const std::string texts[LIST_COLUMNS] = {
          FormatRecordTime(r.testTime, LIST_TIME_FORMAT),
          UserNameOf(header, r.userSlot),
          std::string(FolderName(r.folder, "?")),
          std::string(TopicName(r.topic)),
          std::to_string(r.testNumber),
          std::to_string(r.score),
          std::to_string(r.total)};
      QList<QStandardItem*> row;
      for (int c = 0; c < LIST_COLUMNS; ++c) {
        auto* item = new QStandardItem(QString::fromLatin1(texts[c].data(), static_cast<qsizetype>(texts[c].size())));
        item->setTextAlignment(LIST_COLUMN_TABLE[c].align);
        row.append(item);
      }
      m_model->appendRow(row);
      ++rows;
    }
  }
  // The class widths are the least a column gets; a wider font must not clip its text.
  for (int c = 0; c < LIST_COLUMNS; ++c) {
    setColumnWidth(c, std::max(LIST_COLUMN_TABLE[c].widths[m_screenClass], ContentWidth(c)));
  }
  // A file that failed to load leaves the field as it was; an empty one shows 0.
  if (m_doc && (m_doc->IsLoaded() || m_doc->IsWritable()) && m_frame) m_frame->ShowRecordCount(rows);
}

int CTallybookView::ToggleLinedReport() {
  m_linedReport = m_linedReport != 1 ? 1 : 0;
  return m_linedReport;
}

int CTallybookView::SaveDatabase() {
  if (m_doc && m_doc->WriteDatabase()) return 1;
  ShowAppMessage("Error saving database");
  return 0;
}

int CTallybookView::ContentWidth(int column) const {
  return std::max(sizeHintForColumn(column), header()->sectionSizeHint(column));
}

int CTallybookView::RowCount() const { return m_model->rowCount(); }

std::string CTallybookView::CellText(int row, int column) const {
  const QStandardItem* item = m_model->item(row, column);
  return item ? item->text().toLatin1().toStdString() : std::string();
}

}  // namespace tallyview
