#include "tallyview/user_name_dlg.h"

#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "tallyview/messages.h"
#include "tallyview/resource_ids.h"

namespace tallyview {
namespace {

UserNameAsker& Asker() {
  static UserNameAsker asker;
  return asker;
}

// The widest advance of a letter the file can hold, in the field's font.
double WidestLetter(const QLineEdit* field) {
  const QFontMetricsF fm(field->font());
  double widest = 0;
  for (char16_t c = 0x41; c <= 0xFF; ++c)
    if (QChar(c).isLetter()) widest = std::max(widest, fm.horizontalAdvance(QChar(c)));
  return widest;
}

// The width at which field shows a text of advance whole from its first character, with the
// cursor after it: the line edit keeps two pixels inside each side of the style's contents
// and its text margins, and scrolls once the text and the cursor's pixel pass that room.
int FieldWidthFor(const QLineEdit* field, int advance) {
  constexpr int INNER_MARGIN = 2;
  const QMargins text = field->textMargins() + field->contentsMargins();
  QStyleOptionFrame option;
  option.initFrom(field);
  option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (field->isReadOnly()) option.state |= QStyle::State_ReadOnly;
  const int need = advance + 1;
  const QSize contents(need + 2 * INNER_MARGIN + text.left() + text.right(), field->sizeHint().height());
  const QSize size = field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, field);
  option.rect = QRect(QPoint(0, 0), size).marginsRemoved(field->contentsMargins());
  const QRect inside = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
  const int room = inside.width() - field->textMargins().left() - field->textMargins().right() - 2 * INNER_MARGIN;
  return size.width() + std::max(0, need - room);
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

  auto* form = new QFormLayout;
  form->addRow("Present User Name", m_presentName);
  form->addRow("New User Name", m_newName);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  FitFields();
  m_newName->setFocus();
}

void CUserNameDlg::FitFields() {
  // Any name typed, and the names shown, read whole.
  double widest = WidestLetter(m_newName) * NEW_NAME_MAX_CHARS;
  for (const QLineEdit* field : {m_presentName, m_newName})
    widest = std::max(widest, QFontMetricsF(field->font()).horizontalAdvance(field->text()));
  const int advance = static_cast<int>(std::ceil(widest));
  for (QLineEdit* field : {m_presentName, m_newName}) field->setMinimumWidth(FieldWidthFor(field, advance));
}

void CUserNameDlg::SetPresentName(const QString& name) {
  m_presentName->setText(name);
  m_presentName->setCursorPosition(0);
  FitFields();
}

void CUserNameDlg::SetNewName(const QString& name) {
  // A longer name read from the file shows whole; what is typed still stops at the longest
  // a slot takes, and OK refuses a name longer than that.
  m_newName->setMaxLength(std::max<int>(NEW_NAME_MAX_CHARS, static_cast<int>(name.size())));
  m_newName->setText(name);
  m_newName->selectAll();
  FitFields();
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
