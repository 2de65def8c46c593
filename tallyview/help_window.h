// Help for the viewer: the mapping of the class library's help ids to the pages' context
// ids, and a window showing our own HTML pages ("guidebook/", one page per context, listed
// in guidebook/contexts.tsv). Called by the application's help commands and context help.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <filesystem>
#include <map>

class QTextBrowser;

namespace tallyview {

// The context id the help call receives for (data, command) of the class library.
unsigned HelpContextFor(unsigned data, unsigned command);

// The folder the pages are read from: set by tests, else "guidebook" in the current
// directory, else the play folder beside the program's build folder.
void SetGuidebookFolder(const std::filesystem::path& folder);
std::filesystem::path FindGuidebookFolder();

// Where the help window's outer rectangle of the given size opens beside the viewer's, wholly
// on screen (the viewer's screen's available area): right of the viewer, else left of it;
// where neither side has the room, on the roomier side made narrower (to no less than
// HELP_MIN_WIDTH, the gap given up first), and where not even that is free, at that width
// against the screen's edge on that side, over as little of the viewer as it can; always
// shrunk to the screen and kept on it.
inline constexpr int HELP_GAP = 8;
inline constexpr int HELP_MIN_WIDTH = 400;
QRect PlaceHelpBeside(const QRect& viewer, const QSize& size, const QRect& screen);

class CHelpWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit CHelpWindow(QWidget* parent = nullptr);

  // Shows the page of a context id (index.html for an id not listed); false with a
  // message when the pages cannot be found.
  bool ShowContext(unsigned contextId);
  // The page shown last (a file name such as "tutor.html"), for tests.
  QString CurrentPage() const { return m_currentPage; }
  QTextBrowser* Browser() const { return m_browser; }

 private:
  bool LoadContexts(const std::filesystem::path& folder);
  // Before it is shown: beside the main window, on its screen.
  void PlaceBesideViewer();

  QTextBrowser*                 m_browser = nullptr;
  std::map<unsigned, QString>   m_contexts;
  std::filesystem::path         m_folder;
  QString                       m_currentPage;
};

}  // namespace tallyview
