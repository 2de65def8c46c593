// The "User name editor" dialog of the rename command, and the one call that runs it, which
// tests replace so that no modal dialog blocks them.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace tallyview {

inline constexpr int NEW_NAME_MAX_CHARS = 26;  // the longest name a slot takes

// The file keeps a name as one byte per character (Latin-1): the characters of name it
// cannot hold, each once, in the order they come; empty when it can hold them all.
QString UnstorableCharacters(const QString& name);
// The refusal of a name with such characters, naming them.
std::string UnstorableNameMessage(const QString& characters);

class CUserNameDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CUserNameDlg(QWidget* parent = nullptr);

  void SetPresentName(const QString& name);
  void SetNewName(const QString& name);
  QString GetNewName() const;

  // OK: a name the file cannot hold is refused with a message and the dialog stays open.
  void accept() override;

 private:
  void FitFields();  // both fields as wide as the widest name they may show

  QLineEdit* m_presentName;  // IDC_PRESENT_USER_NAME, read-only
  QLineEdit* m_newName;      // IDC_NEW_USER_NAME
};

// Runs the dialog with both names set to present; the new name on OK, nothing on Cancel.
std::optional<QString> AskUserName(QWidget* parent, const QString& present);

using UserNameAsker = std::function<std::optional<QString>(QWidget* parent, const QString& present)>;
// Replaces the dialog (tests); an empty asker restores it. Returns the previous one.
UserNameAsker SetUserNameAsker(UserNameAsker asker);

}  // namespace tallyview
