// The list's rows as a table model over the document's records: one row per record that
// passes the filters, its texts made when the view asks for them. The view refills it on
// every update; the record count and the column widths come from it too.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

class QFontMetricsF;

namespace tallyview {

class CTallybookDoc;

class ResultsListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ResultsListModel(QObject* parent = nullptr);

  // Lists the document's records that pass the filters in file order; none when there
  // is no document or it is not loaded.
  void Fill(const CTallybookDoc* doc, int32_t user, int32_t answer, int32_t topic);
  // The file position of the row's record.
  int     RecordAt(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
  QString Text(int row, int column) const;
  // The advance of the column's widest text in fm; every digit is measured as the font's
  // widest digit, so that one measurement stands for many texts and none is underrated.
  int WidestText(int column, const QFontMetricsF& fm) const;

  int      rowCount(const QModelIndex& parent = {}) const override;
  int      columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const CTallybookDoc* m_doc = nullptr;
  std::vector<int>     m_rows;  // file positions of the listed records
};

}  // namespace tallyview
