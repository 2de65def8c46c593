#include "tallyview/tallybook_app.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <csignal>

#include "tallyview/help_window.h"
#include "tallyview/icons.h"
#include "tallyview/main_frame.h"
#include "tallyview/messages.h"
#include "tallyview/resource_ids.h"
#include "tallyview/settings_guard.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"

namespace tallyview {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("About Tallyview");
  setObjectName("IDD_ABOUTBOX");
  auto* icon = new QLabel(this);
  icon->setPixmap(MakeAppIcon().pixmap(32, 32));
  auto* text = new QLabel("Tallyview Version 1.0\nCopyright (C) Kestravon", this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addSpacing(12);
  row->addWidget(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

CTallybookApp::CTallybookApp() = default;
CTallybookApp::~CTallybookApp() = default;

void CTallybookApp::IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

int CTallybookApp::InitInstance(const QStringList& arguments) {
  IgnoreFileSizeSignal();
  QCoreApplication::setOrganizationName("Kestravon");
  QCoreApplication::setApplicationName("Tallyview");
  // No display name: the desktop would append it to every window title, and the boxes'
  // captions ("Information", "Warning!") must read exactly as given.
  // Every window of the program carries its icon: the start-up boxes and the help window too.
  QApplication::setWindowIcon(MakeAppIcon());
  if (const std::string refused = PlaceSettings(); !refused.empty()) ShowAppMessage(refused);

  // The standard command line: one file to open; switches are not ours.
  QString named;
  for (const QString& a : arguments)
    if (!a.startsWith('-') && named.isEmpty()) named = a;

  m_doc = std::make_unique<CTallybookDoc>();
  if (!named.isEmpty()) m_doc->SetPathName(named.toStdString());
  if (!m_doc->OnNewDocument()) return 0;

  const QScreen* screen = QGuiApplication::primaryScreen();
  const int width = screen ? screen->geometry().width() : 1024;
  m_frame = std::make_unique<CMainFrame>(m_doc.get(), width);
  SetMainWindow(m_frame.get());  // boxes shown while no window is active open over it
  if (!named.isEmpty()) m_frame->AddRecentFile(named);
  m_frame->setWindowTitle(QString::fromStdString(m_doc->GetTitle()) + " - Tallyview");
  m_frame->GetActiveView()->OnInitialUpdate();
  m_frame->ActivateFrame();
  return 1;
}

void CTallybookApp::OnAppAbout(QWidget* parent) {
  CAboutDlg dlg(parent);
  dlg.exec();
}

void CTallybookApp::OnTutorHelp() { HelpWindow()->ShowContext(98312); }

void CTallybookApp::WinHelp(QWidget*, unsigned data, unsigned command) {
  HelpWindow()->ShowContext(HelpContextFor(data, command));
}

CHelpWindow* CTallybookApp::HelpWindow() {
  static QPointer<CHelpWindow> window;
  if (!window) window = new CHelpWindow(nullptr);
  return window;
}

}  // namespace tallyview
