// The "Delete oldest test records" dialog: how many of the oldest records to delete, 1 to
// 1000; other input is refused with the range message and the dialog stays open. Run
// through AskDeleteCount, which tests replace so that no modal dialog blocks them.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;

namespace tallyview {

inline constexpr int DELETE_COUNT_MIN = 1;
inline constexpr int DELETE_COUNT_MAX = 1000;

class CDeleteOldestDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CDeleteOldestDlg(QWidget* parent = nullptr);

  void SetCount(int n);
  int  GetCount() const { return m_count; }
  // OK: takes the field's number when it lies in 1..1000, else shows the range message
  // and keeps the dialog open.
  void accept() override;

 private:
  QLineEdit* m_field;  // IDC_DELETE_COUNT, digits only
  int        m_count = 0;
};

// Runs the dialog with the count set to initial; the count on OK, nothing on Cancel.
std::optional<int> AskDeleteCount(QWidget* parent, int initial);

using DeleteCountAsker = std::function<std::optional<int>(QWidget* parent, int initial)>;
// Replaces the dialog (tests); an empty asker restores it. Returns the previous one.
DeleteCountAsker SetDeleteCountAsker(DeleteCountAsker asker);

}  // namespace tallyview
