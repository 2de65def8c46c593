#include "tallyview/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <optional>

#include "tallyview/messages.h"

namespace tallyview {
namespace {

struct HelpMapping {
  unsigned first, last;  // data range, inclusive
  unsigned context;
};
// Tested in order; the first that matches decides.
constexpr HelpMapping HELP_MAPPINGS[] = {
    {123168, 123180, 102437}, {123143, 123143, 102433}, {123139, 123140, 102435}, {124928, 124928, 102438},
    {124961, 124961, 102436}, {123137, 123137, 102435}, {98312, 98312, 123206},
};

// Far more than the generator's few lines: a larger contexts.tsv is not the viewer's, and
// is not read (every context then opens the contents page).
constexpr std::uintmax_t CONTEXTS_MAX_BYTES = 64 * 1024;
// Some fifty times the longest generated page (about 5 KiB): the browser reads a page whole,
// so a larger file, or one that is no regular file (a FIFO would block), is not shown.
constexpr std::uintmax_t HELP_PAGE_MAX_BYTES = 256 * 1024;

bool FileFits(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  return !ec && size <= maxBytes;
}

// Every page the window shows passes here, also those reached by a link, Back or Forward.
class CHelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile() || FileFits(url.toLocalFile().toStdString(), HELP_PAGE_MAX_BYTES))
      return QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::HtmlResource) return {};
    return QString("<p>This help page cannot be shown: it is not one of the viewer's help pages.</p>"
                   "<p><a href=\"index.html\">Contents</a></p>");
  }
};

std::optional<std::filesystem::path>& OverrideFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

unsigned HelpContextFor(unsigned data, unsigned command) {
  if (command != 1) return data;  // HELP_CONTEXT only is mapped
  for (const HelpMapping& m : HELP_MAPPINGS)
    if (data >= m.first && data <= m.last) return m.context;
  return data;
}

QRect PlaceHelpBeside(const QRect& viewer, const QSize& size, const QRect& screen) {
  int width = std::min(size.width(), screen.width());
  const int height = std::min(size.height(), screen.height());
  const int rightFree = screen.right() - viewer.right();
  const int leftFree = viewer.left() - screen.left();
  const int least = std::min(width, HELP_MIN_WIDTH);
  int left = 0;
  if (rightFree - HELP_GAP >= width) {
    left = viewer.right() + 1 + HELP_GAP;
  } else if (leftFree - HELP_GAP >= width) {
    left = viewer.left() - HELP_GAP - width;
  } else {
    // Narrower on the roomier side; the gap goes before the width drops below its least.
    // Where not even the least width is free, that width at the screen's edge covers the
    // least of the viewer.
    const bool right = rightFree >= leftFree;
    width = std::clamp((right ? rightFree : leftFree) - HELP_GAP, least, width);
    left = right ? screen.right() + 1 - width : screen.left();
  }
  left = std::clamp(left, screen.left(), screen.right() + 1 - width);
  const int top = std::clamp(viewer.top(), screen.top(), screen.bottom() + 1 - height);
  return QRect(left, top, width, height);
}

void SetGuidebookFolder(const std::filesystem::path& folder) { OverrideFolder() = folder; }

std::filesystem::path FindGuidebookFolder() {
  if (OverrideFolder()) return *OverrideFolder();
  std::error_code ec;
  if (std::filesystem::is_directory("guidebook", ec)) return std::filesystem::absolute("guidebook", ec);
  const std::filesystem::path exeDir = QCoreApplication::applicationDirPath().toStdString();
  for (const auto& candidate : {exeDir / "guidebook", exeDir / ".." / "play" / "guidebook"})
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  return {};
}

CHelpWindow::CHelpWindow(QWidget* parent) : QMainWindow(parent, Qt::Window) {
  setWindowTitle("Tallyview Help");
  setObjectName("HelpWindow");
  setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window alone ends the program
  m_browser = new CHelpBrowser(this);
  m_browser->setOpenLinks(true);
  m_browser->setOpenExternalLinks(false);
  setCentralWidget(m_browser);
  QToolBar* bar = addToolBar("Navigation");
  bar->setMovable(false);
  bar->addAction("Contents", this, [this] { ShowContext(0); });
  bar->addAction("Back", m_browser, &QTextBrowser::backward);
  bar->addAction("Forward", m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::sourceChanged, this,
          [this](const QUrl& url) { m_currentPage = QFileInfo(url.toLocalFile()).fileName(); });
  resize(640, 520);
}

bool CHelpWindow::LoadContexts(const std::filesystem::path& folder) {
  m_contexts.clear();
  m_folder = folder;
  if (!FileFits(folder / "contexts.tsv", CONTEXTS_MAX_BYTES)) return true;
  std::ifstream in(folder / "contexts.tsv");
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    try {
      m_contexts[static_cast<unsigned>(std::stoul(line.substr(0, tab)))] =
          QString::fromStdString(line.substr(tab + 1)).trimmed();
    } catch (...) {  // a malformed line maps nothing
    }
  }
  return true;
}

bool CHelpWindow::ShowContext(unsigned contextId) {
  const std::filesystem::path folder = FindGuidebookFolder();
  if (folder.empty() || !FileFits(folder / "index.html", HELP_PAGE_MAX_BYTES)) {
    ShowAppMessage("Help is not available: the help pages (folder \"guidebook\") were not found.");
    return false;
  }
  if (folder != m_folder) LoadContexts(folder);
  QString page = "index.html";
  // A page that is missing, or too large to be one of ours, gives way to the contents.
  if (auto it = m_contexts.find(contextId);
      it != m_contexts.end() && FileFits(folder / it->second.toStdString(), HELP_PAGE_MAX_BYTES))
    page = it->second;
  m_browser->setSearchPaths({QString::fromStdString(folder.string())});
  m_browser->setSource(QUrl::fromLocalFile(QString::fromStdString((folder / page.toStdString()).string())));
  m_currentPage = page;
  if (!isVisible()) PlaceBesideViewer();  // once shown, it stays where the user puts it
  show();
  raise();
  activateWindow();
  return true;
}

void CHelpWindow::PlaceBesideViewer() {
  const QWidget* viewer = MainWindow();
  if (!viewer || !viewer->isVisible() || !viewer->screen()) return;
  // Not yet framed itself, the help window will be framed as the viewer is.
  const QRect outer = viewer->frameGeometry(), inner = viewer->geometry();
  const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
  const QRect place = PlaceHelpBeside(outer, size().grownBy(margins), viewer->screen()->availableGeometry());
  resize(place.size().shrunkBy(margins));
  move(place.topLeft());  // a window is moved by its outer corner
}

}  // namespace tallyview
