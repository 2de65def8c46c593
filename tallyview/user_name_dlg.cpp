#include "tallyview/user_name_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "tallyview/messages.h"
#include "tallyview/resource_ids.h"

namespace tallyview {
namespace {

UserNameAsker& Asker() {
  static UserNameAsker asker;
  return asker;
}

}  // namespace

QString UnstorableCharacters(const QString& name) {
  QList<char32_t> seen;
  for (const char32_t c : name.toUcs4())
    if (c > 0xFF && !seen.contains(c)) seen << c;
  return QString::fromUcs4(seen.constData(), seen.size());
}

std::string UnstorableNameMessage(const QString& characters) {
  QStringList each;
  for (const char32_t c : characters.toUcs4()) each << QString::fromUcs4(&c, 1);
  const char* lead = each.size() == 1 ? "The results file cannot store this character of the name: "
                                      : "The results file cannot store these characters of the name: ";
  return lead + each.join(", ").toStdString() +
         "\nPlease type the name without them. Letters with accents such as é, ñ or ü can be stored.";
}

CUserNameDlg::CUserNameDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("User name editor");
  setObjectName("IDD_USER_NAME");
  m_presentName = new QLineEdit(this);
  m_presentName->setReadOnly(true);
  m_presentName->setObjectName("IDC_PRESENT_USER_NAME");
  m_presentName->setMaxLength(30);
  m_newName = new QLineEdit(this);
  m_newName->setObjectName("IDC_NEW_USER_NAME");
  m_newName->setMaxLength(NEW_NAME_MAX_CHARS);
  m_newName->setMinimumWidth(m_newName->fontMetrics().averageCharWidth() * 30);

  auto* form = new QFormLayout;
  form->addRow("Present User Name", m_presentName);
  form->addRow("New User Name", m_newName);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  m_newName->setFocus();
}

void CUserNameDlg::SetPresentName(const QString& name) { m_presentName->setText(name); }
void CUserNameDlg::SetNewName(const QString& name) {
  m_newName->setText(name);
  m_newName->selectAll();
}
QString CUserNameDlg::GetNewName() const { return m_newName->text(); }

void CUserNameDlg::accept() {
  const QString unstorable = UnstorableCharacters(GetNewName());
  if (!unstorable.isEmpty()) {
    ShowAppMessage(UnstorableNameMessage(unstorable));
    m_newName->setFocus();
    return;
  }
  QDialog::accept();
}

std::optional<QString> AskUserName(QWidget* parent, const QString& present) {
  if (Asker()) return Asker()(parent, present);
  CUserNameDlg dlg(parent);
  dlg.SetPresentName(present);
  dlg.SetNewName(present);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.GetNewName();
}

UserNameAsker SetUserNameAsker(UserNameAsker asker) {
  UserNameAsker old = std::move(Asker());
  Asker() = std::move(asker);
  return old;
}

}  // namespace tallyview
