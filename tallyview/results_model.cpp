/*
 * Keeps the filtered list as file positions and makes each cell's text from the document's records
 * when asked. Fill sets the document and the positions together; Text, WidestText and data then
 * read through both. Because a position is not a copy of a record, Fill has to run again after the
 * records change.
 */
#include "tallyview/results_model.h"

#include <QFontMetricsF>
#include <cmath>
#include <QHash>
#include <algorithm>

#include "tallyview/record_text.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"

namespace tallyview {
namespace {

// Display and measuring both take their text here, so a column's width is worked out from the same
// words the cell shows.
std::string RecordText(const ResultsHeader& header, const ResultRecord& r, int column) {
  switch (column) {
    case 0: return FormatRecordTime(r.testTime, LIST_TIME_FORMAT);
    case 1: return ShownUserName(header, r.userSlot);
    case 2: return std::string(FolderName(r.folder, "?"));
    case 3: return std::string(TopicName(r.topic));
    case 4: return std::to_string(r.testNumber);
    case 5: return std::to_string(r.score);
    case 6: return std::to_string(r.total);
    default: return {};
  }
}

QString Latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

ResultsListModel::ResultsListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultsListModel::Fill(const CTallybookDoc* doc, int32_t user, int32_t answer, int32_t topic) {
  // The reset brackets the change to m_rows, so attached views drop their old indexes even when
  // the new list is empty.
  beginResetModel();
  m_doc = doc;
  m_rows.clear();
  if (doc && doc->IsLoaded()) {
    const auto recs = doc->Records();
    m_rows.reserve(recs.size());
    // If only records 1 and 4 of five pass, m_rows becomes {1, 4}, and row 1 stands for record 4.
    for (std::size_t i = 0; i < recs.size(); ++i)
      if (PassesFilter(recs[i], user, answer, topic)) m_rows.push_back(static_cast<int>(i));
  }
  endResetModel();
}

QString ResultsListModel::Text(int row, int column) const {
  // The row is checked before RecordAt, which indexes m_rows without a check of its own.
  if (!m_doc || row < 0 || row >= rowCount() || column < 0 || column >= LIST_COLUMNS) return {};
  const auto recs = m_doc->Records();
  const std::size_t pos = static_cast<std::size_t>(RecordAt(row));
  if (pos >= recs.size()) return {};  // the records changed and the refill has not run yet
  return Latin1(RecordText(m_doc->Header(), recs[pos], column));
}

int ResultsListModel::WidestText(int column, const QFontMetricsF& fm) const {
  if (!m_doc || m_rows.empty()) return 0;
  QChar widestDigit = '0';
  for (char d = '1'; d <= '9'; ++d)
    if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(widestDigit)) widestDigit = QChar(d);
  QHash<QString, int> measured;
  int widest = 0;
  const auto recs = m_doc->Records();
  for (int pos : m_rows) {
    std::string text = RecordText(m_doc->Header(), recs[static_cast<std::size_t>(pos)], column);
    // With 8 as the widest digit, "10" and "97" both become "88", so the second is found in
    // measured and skipped.
    std::replace_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; },
                    static_cast<char>(widestDigit.unicode()));
    const QString key = Latin1(text);
    if (measured.contains(key)) continue;
    const int w = static_cast<int>(std::ceil(fm.horizontalAdvance(key)));  // as a text layout rounds
    measured.insert(key, w);
    widest = std::max(widest, w);
  }
  return widest;
}

int ResultsListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a flat table have no children.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultsListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : LIST_COLUMNS; }

QVariant ResultsListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Text(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return static_cast<int>(LIST_COLUMN_TABLE[index.column()].align);
  return {};
}

QVariant ResultsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headers get no text.
  if (orientation != Qt::Horizontal || section < 0 || section >= LIST_COLUMNS) return {};
  if (role == Qt::DisplayRole) return QString::fromLatin1(LIST_COLUMN_TABLE[section].title);
  if (role == Qt::TextAlignmentRole) return static_cast<int>(LIST_COLUMN_TABLE[section].align);
  return {};
}

}  // namespace tallyview
