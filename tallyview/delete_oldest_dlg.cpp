/*
 * Asks how many of the oldest records to delete and passes on only a count in range.
 * AskDeleteCount hands the question to an installed asker if there is one; otherwise it runs the
 * dialog modally, and accept() stores the checked number that GetCount returns. Cancel yields
 * nothing.
 */
#include "tallyview/delete_oldest_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "tallyview/messages.h"

namespace tallyview {
namespace {

DeleteCountAsker& Asker() {
  static DeleteCountAsker asker;
  return asker;
}

}  // namespace

CDeleteOldestDlg::CDeleteOldestDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Delete oldest test records");
  setObjectName("IDD_DELETE_OLDEST");
  m_field = new QLineEdit(this);
  m_field->setObjectName("IDC_DELETE_COUNT");
  // Up to nine digits, so the number fits an int; empty text and 0 pass here and are refused in
  // accept().
  m_field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), m_field));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // accept is virtual, so OK runs the range check below.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("How many records to delete?", this));
  layout->addWidget(m_field);
  layout->addWidget(new QLabel("*****   Warning! Records will be deleted if you press the OK button  *****", this));
  layout->addWidget(buttons);
}

void CDeleteOldestDlg::SetCount(int n) {
  m_count = n;
  m_field->setText(QString::number(n));
  m_field->selectAll();
}

void CDeleteOldestDlg::accept() {
  bool number = false;
  const int n = m_field->text().toInt(&number);
  if (!number || n < DELETE_COUNT_MIN || n > DELETE_COUNT_MAX) {
    ShowAppMessage("Please enter an integer between " + std::to_string(DELETE_COUNT_MIN) + " and " +
                   std::to_string(DELETE_COUNT_MAX) + ".");
    m_field->setFocus();
    m_field->selectAll();
    // Leaving without QDialog::accept keeps the dialog open and m_count unchanged: 1000 gets past
    // the test, 1001 ends here.
    return;
  }
  m_count = n;
  QDialog::accept();
}

std::optional<int> AskDeleteCount(QWidget* parent, int initial) {
  if (Asker()) return Asker()(parent, initial);
  CDeleteOldestDlg dlg(parent);
  dlg.SetCount(initial);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.GetCount();
}

DeleteCountAsker SetDeleteCountAsker(DeleteCountAsker asker) {
  DeleteCountAsker old = std::move(Asker());
  Asker() = std::move(asker);
  return old;
}

}  // namespace tallyview
