// The "Set Delimiter" dialog of the text export, and the one call that runs it, which
// tests replace so that no modal dialog blocks them.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QRadioButton;

namespace tallyview {

inline constexpr int DELIMITER_CHOICES = 4;  // tab, semicolon, space, comma

class CDelimiterDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CDelimiterDlg(QWidget* parent = nullptr);

  // 0..3, the chosen radio button; -1 when none is chosen.
  void SetChoice(int choice);
  int  GetChoice() const;

 private:
  std::array<QRadioButton*, DELIMITER_CHOICES> m_buttons{};  // IDC_DELIM_TAB first
};

// Runs the dialog with the choice set to initial; the choice on OK, nothing on Cancel.
std::optional<int> AskDelimiter(QWidget* parent, int initial);

using DelimiterAsker = std::function<std::optional<int>(QWidget* parent, int initial)>;
// Replaces the dialog (tests); an empty asker restores it. Returns the previous one.
DelimiterAsker SetDelimiterAsker(DelimiterAsker asker);

}  // namespace tallyview
