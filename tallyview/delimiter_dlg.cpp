/*
 * Lets the user pick a delimiter by radio button and hands back its index, not the character.
 * AskDelimiter prefers an installed asker; otherwise it runs the dialog modally, from SetChoice
 * through OK to GetChoice. Cancel gives nothing, which differs from -1 for no button chosen.
 */
#include "tallyview/delimiter_dlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallyview {
namespace {

DelimiterAsker& Asker() {
  static DelimiterAsker asker;
  return asker;
}

}  // namespace

CDelimiterDlg::CDelimiterDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Set Delimiter");
  setObjectName("IDD_DELIMITER");
  auto* group = new QGroupBox("Set character to use as delimiter", this);
  auto* column = new QVBoxLayout(group);
  auto* exclusive = new QButtonGroup(this);
  // Labels, names and button ids share one index, so their order fixes what a returned choice
  // means: 1 is Semicolon.
  const char* labels[DELIMITER_CHOICES] = {"Tab", "Semicolon", "Space", "Comma"};
  const char* names[DELIMITER_CHOICES] = {"IDC_DELIM_TAB", "IDC_DELIM_SEMICOLON", "IDC_DELIM_SPACE",
                                          "IDC_DELIM_COMMA"};
  for (int i = 0; i < DELIMITER_CHOICES; ++i) {
    m_buttons[i] = new QRadioButton(labels[i], group);
    m_buttons[i]->setObjectName(names[i]);
    exclusive->addButton(m_buttons[i], i);
    column->addWidget(m_buttons[i]);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
}

void CDelimiterDlg::SetChoice(int choice) {
  // In the exclusive group, checking one button unchecks the former one; an index outside 0..3
  // leaves the present choice standing.
  for (int i = 0; i < DELIMITER_CHOICES; ++i) m_buttons[i]->setChecked(i == choice);
}

int CDelimiterDlg::GetChoice() const {
  for (int i = 0; i < DELIMITER_CHOICES; ++i)
    if (m_buttons[i]->isChecked()) return i;
  return -1;
}

std::optional<int> AskDelimiter(QWidget* parent, int initial) {
  if (Asker()) return Asker()(parent, initial);
  CDelimiterDlg dlg(parent);
  dlg.SetChoice(initial);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.GetChoice();
}

DelimiterAsker SetDelimiterAsker(DelimiterAsker asker) {
  // The move leaves the stored asker unspecified until the next line assigns it.
  DelimiterAsker old = std::move(Asker());
  Asker() = std::move(asker);
  return old;
}

}  // namespace tallyview
