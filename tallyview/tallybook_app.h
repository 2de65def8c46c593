// The viewer application: creates the document (which loads the results file), the main
// frame and the list, and owns the help calls. main.cpp runs it inside a QApplication.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

class QWidget;

namespace tallyview {

class CTallybookDoc;
class CMainFrame;
class CHelpWindow;

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

class CTallybookApp {
 public:
  CTallybookApp();
  ~CTallybookApp();

  // Settings under "Kestravon"/"Tallyview"; arguments as after the program name (a results
  // file to open, else "results.dat" in the current directory). Shows the frame; 1 on success.
  int InitInstance(const QStringList& arguments);

  CTallybookDoc* Document() const { return m_doc.get(); }
  CMainFrame*    MainFrame() const { return m_frame.get(); }

  // A write past the file-size limit (ulimit -f) then fails with EFBIG, and the save's
  // failure message runs, instead of the signal ending the viewer mid-save.
  static void IgnoreFileSizeSignal();

  static void OnAppAbout(QWidget* parent);
  static void OnTutorHelp();
  // The class library's help call: opens the page of HelpContextFor(data, command).
  static void WinHelp(QWidget* mainWindow, unsigned data, unsigned command);
  // The help window, created on first use; for tests.
  static CHelpWindow* HelpWindow();

 private:
  std::unique_ptr<CTallybookDoc> m_doc;
  std::unique_ptr<CMainFrame>    m_frame;
};

}  // namespace tallyview
