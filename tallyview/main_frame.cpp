/*
 * Builds the viewer's main window and routes its commands. Menus, tool bar, shortcuts and the name
 * button all end in OnCommand, which either runs the command on the view or document or, in
 * context-help mode, opens the help for it. The filter bar's lists store their choice in the
 * frame's filter members and then ask the document to update its views. A list index in the user
 * list is also the name's slot in the results header, and several methods rely on that. The menus
 * must be built before the bars, because the bars look up actions the menus register. The
 * recent-file entries live in QSettings and are rebuilt into the end of the File menu whenever
 * they change.
 */
#include "tallyview/main_frame.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tallyview/captions.h"
#include "tallyview/file_messages.h"
#include "tallyview/filter_bar_flow.h"
#include "tallyview/icons.h"
#include "tallyview/messages.h"
#include "tallyview/record_text.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "tallyview/user_name_dlg.h"

namespace tallyview {
namespace {

struct Prompt {
  int id;
  const char* text;  // status-bar text, then the tool tip after "\n"
};
constexpr Prompt PROMPTS[] = {
    {IDC_USER_COMBO, "Filter who will be displayed\nFilter who will be displayed  "},
    {IDC_EDIT_USER_NAME, "Edit a user name\nEdit a user name"},
    {IDC_RECORD_COUNT, "Displays the number of filtered results\nDisplays the number of filtered results"},
    {IDC_ANSWER_COMBO, "Filters the answer options displayed\nFilters the answer options displayed"},
    {IDC_TOPIC_COMBO, "Filters the Topics displayed\nFilters the Topics displayed"},
    {ID_EDIT_CHANGE_USER_NAME,
     "Change the name of the currently selected name\nChange the name of the currently selected name"},
    {ID_EDIT_DELETE_ALL, "Deletes all the records"},
    {ID_EDIT_DELETE_DISPLAYED, "Deletes  the Filtered records displayed"},
    {ID_EDIT_DELETE_OLDEST, "Deletes the oldest records"},
    {ID_FILE_LINED_REPORT, "Tick to print a lined report\nDepress to print a lined report"},
    {ID_HELP_TUTOR, "Takes you to help on Numeraid on Zephyrstead\nTakes you to Numeraid on Zephyrstead help"},
    {ID_FILE_EXPORT_TEXT, "Export results  as Tab delimted text\nExport results  as Tab delimted text"},
    {ID_VIEW_DIALOG_BAR, "Show or Hide the Dialog bar\nToggle Dialog bar"},
    // The standard commands' prompts, each short enough for the first window's status bar.
    {ID_FILE_PRINT, "Print the results report\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages of the report\nPrint Preview"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_APP_EXIT, "Quit the application\nExit"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {ID_HELP, "List Help topics\nHelp Topics"},
    {ID_APP_ABOUT, "Display program information, version and copyright\nAbout"},
    {ID_CONTEXT_HELP, "Display help for clicked buttons, menus and windows\nHelp"},
};

// The length is passed along because a string_view need not end in a NUL. Each byte becomes one
// character.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QString Caption(int id) { return Latin1(CaptionOf(id)); }

// Sets the texts on whichever of widget and action is not null. The part before the first newline
// is the status text, the rest the tool tip. An entry with no newline, such as the one for
// ID_EDIT_DELETE_ALL, sets no tool tip, and an id missing from the table changes nothing.
void ApplyPrompt(int id, QWidget* widget, QAction* action) {
  for (const Prompt& p : PROMPTS) {
    if (p.id != id) continue;
    const QString text = QString::fromLatin1(p.text);
    const qsizetype nl = text.indexOf('\n');
    const QString status = nl < 0 ? text : text.left(nl);
    const QString tip = nl < 0 ? QString() : text.mid(nl + 1);
    if (widget) {
      widget->setStatusTip(status);
      if (!tip.isEmpty()) widget->setToolTip(tip);
    }
    if (action) {
      action->setStatusTip(status);
      if (!tip.isEmpty()) action->setToolTip(tip);
    }
    return;
  }
}

constexpr const char* ALL_TOPICS = "All Topics";
constexpr const char* ANSWER_ENTRIES[] = {"All answer options", "Auto answer option", "Manual answer option"};

// The names the two programs give a new file's slots: the user list is never too narrow
// for them, whatever names the file holds.
QStringList UserComboSamples() {
  // Slot 0 has a different name in each program, so both are measured; the free-slot names start
  // at 1.
  QStringList out{Latin1(records::TUTOR_ALL_USERS_NAME), Latin1(records::VIEWER_ALL_USERS_NAME)};
  for (int k = 1; k < RESULTS_NAME_SLOTS; ++k) out << QString::fromStdString(records::FreeSlotName(k));
  return out;
}

// The width at which a closed list shows each of texts whole, in its font and style. The
// closed list draws its text by advance one pixel inside each side of the style's edit
// field; the list's own size hint measures bounding boxes, and a style's size from contents
// need not end where its edit field does, so the field itself is measured.
int ClosedWidthFor(const QComboBox* combo, const QStringList& texts) {
  const QFontMetrics fm = combo->fontMetrics();
  int advance = 0, box = 0;
  for (const QString& t : texts) {
    advance = std::max(advance, fm.horizontalAdvance(t));
    box = std::max(box, fm.boundingRect(t).width());
  }
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = combo->hasFrame();
  option.iconSize = combo->iconSize();
  option.subControls = QStyle::SC_All;
  const QSize contents(std::max(advance, box), std::max(fm.height(), 14) + 2);
  const QSize size = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo);
  option.rect = QRect(QPoint(0, 0), size);
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  // A style's field grows with the list, so the shortfall at this size is what it lacks.
  return size.width() + std::max(0, advance - (field.width() - 2));
}

}  // namespace

CMainFrame::CMainFrame(CTallybookDoc* doc, int screenWidth, QWidget* parent)
    : CPersistentFrame(parent), m_doc(doc) {
  setObjectName("MainFrame");
  setWindowTitle(Latin1(APP_TITLE));
  setWindowIcon(MakeAppIcon());
  // Runs before the view is made, so the view is handed a frame whose actions, bars and lists
  // already exist.
  OnCreate();
  m_view = new CTallybookView(this, doc, screenWidth, this);
  setCentralWidget(m_view);
  m_view->setFocus();  // the list, not the first field of the filter bar, takes the keys at start
}

CMainFrame::~CMainFrame() {
  // The override cursor belongs to the whole application and would outlive the frame if it were
  // not restored here.
  if (m_contextHelpMode) LeaveContextHelp();
}

// Gives null for an id that was never registered. Callers that use the result unchecked depend on
// CreateMenus having made that action.
QAction* CMainFrame::Action(int id) const {
  const auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

// Creates and registers the action for a command. The id is kept as the action's data, which
// ContextHelpIdAt and OnMenuHelpKey read back to find the help page. The frame owns the action,
// and a second call with the same id replaces the entry in m_actions.
QAction* CMainFrame::MakeAction(int id, const QString& text) {
  auto* action = new QAction(text, this);
  action->setData(id);
  ApplyPrompt(id, nullptr, action);
  connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
  m_actions[id] = action;
  return action;
}

int CMainFrame::OnCreate() {
  // Must come first: the tool bar below takes its actions from m_actions and uses them without a
  // null check. That includes ID_CONTEXT_HELP, which CreateMenus registers although no menu shows
  // it.
  CreateMenus();

  m_wndToolBar = addToolBar("Toolbar");
  m_wndToolBar->setObjectName("ToolBar");
  m_wndToolBar->setIconSize(QSize(16, 15));
  m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
  for (int id : {ID_FILE_LINED_REPORT, ID_FILE_PRINT, 0, ID_HELP, ID_HELP_TUTOR, 0, ID_CONTEXT_HELP}) {
    if (id == 0) {
      m_wndToolBar->addSeparator();
      continue;
    }
    QAction* a = Action(id);
    a->setIcon(MakeToolIcon(id));
    m_wndToolBar->addAction(a);
  }
  // Keeps the menu's tick right when the bar is shown or hidden by something other than the menu
  // command.
  connect(m_wndToolBar, &QToolBar::visibilityChanged, this,
          [this](bool shown) { Action(ID_VIEW_TOOLBAR)->setChecked(shown); });

  // Puts the filter bar on a row of its own below the tool bar.
  addToolBarBreak(Qt::TopToolBarArea);
  CreateFilterBar();

  QStatusBar* status = statusBar();
  status->setObjectName("StatusBar");
  // The lock-key indicators; their state is not readable portably, so they stay greyed.
  // Each as wide as its text, which leaves the prompts the room of the first window.
  for (const char* text : {"CAP", "NUM", "SCRL"}) {
    auto* label = new QLabel(text, status);
    label->setEnabled(false);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(3, 0, 3, 0);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    status->addPermanentWidget(label);
  }
  status->showMessage("Ready");

  // Accelerators beyond the menus' own.
  const struct {
    QKeySequence keys;
    int id;
  } accelerators[] = {{QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT},
                      {QKeySequence(Qt::Key_F1), ID_HELP},
                      {QKeySequence(Qt::SHIFT | Qt::Key_F1), ID_CONTEXT_HELP},
                      {QKeySequence(Qt::Key_F6), ID_NEXT_PANE},
                      {QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE}};
  for (const auto& acc : accelerators) {
    // These actions carry only a shortcut and are not entered in m_actions, so Action(id) still
    // finds the menu's own action, whose enabled state OnCommand checks.
    auto* a = new QAction(this);
    a->setShortcut(acc.keys);
    a->setShortcutContext(Qt::WindowShortcut);
    // Copied so that the lambda holds the number itself; the accelerators array is gone once this
    // method returns.
    const int id = acc.id;
    connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    addAction(a);
  }
  return 0;
}

void CMainFrame::CreateMenus() {
  // Each menu's commands in order; 0 stands for a separator.
  const auto fill = [this](QMenu* menu, std::initializer_list<int> ids) {
    menu->installEventFilter(this);  // F1 on a highlighted command
    for (int id : ids) {
      if (id == 0) menu->addSeparator();
      else menu->addAction(MakeAction(id, Caption(id)));
    }
  };
  m_fileMenu = menuBar()->addMenu("&File");
  fill(m_fileMenu, {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, ID_FILE_LINED_REPORT, 0,
                    ID_FILE_EXPORT_TEXT, 0, ID_APP_EXIT});
  QAction* lined = Action(ID_FILE_LINED_REPORT);
  lined->setCheckable(true);
  lined->setChecked(m_linedReportCheck == 1);
  // The tool bar shows its picture pressed; the menu a tick, which a picture would replace.
  lined->setIconVisibleInMenu(false);
  // RebuildRecentMenu appends its entries to the end of the File menu, so anything added after
  // this separator would end up between it and the recent files.
  m_recentSeparator = m_fileMenu->addSeparator();
  RebuildRecentMenu();

  fill(menuBar()->addMenu("&Edit"),
       {ID_EDIT_CHANGE_USER_NAME, ID_EDIT_DELETE_ALL, ID_EDIT_DELETE_DISPLAYED, ID_EDIT_DELETE_OLDEST});
  fill(menuBar()->addMenu("&View"), {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_DIALOG_BAR});
  for (int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_DIALOG_BAR}) {
    Action(id)->setCheckable(true);
    Action(id)->setChecked(true);
  }
  fill(menuBar()->addMenu("&Help"), {ID_HELP, 0, ID_APP_ABOUT, ID_HELP_TUTOR});
  MakeAction(ID_CONTEXT_HELP, Caption(ID_CONTEXT_HELP));  // reached from the tool bar and Shift+F1
}

// Builds the lists empty; FillUserCombo, FillTopicCombo and FillAnswerCombo put the entries in.
// Their widths are therefore fixed from sample texts here, and FitUserCombo widens the user list
// later if the names need it.
void CMainFrame::CreateFilterBar() {
  m_wndDialogBar = new QToolBar("Dialog Bar", this);
  m_wndDialogBar->setObjectName("DialogBar");
  m_wndDialogBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  ApplyPrompt(ID_VIEW_DIALOG_BAR, m_wndDialogBar, nullptr);

  m_filterBar = new FilterBarFlow(m_wndDialogBar);
  m_filterBar->setObjectName("IDD_FILTER_BAR");
  // A label with its controls, kept together when the bar wraps.
  const auto group = [this](const char* label, std::initializer_list<QWidget*> controls) {
    auto* g = new QWidget(m_filterBar);
    auto* row = new QHBoxLayout(g);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* l = new QLabel(label, g);
    // The first control is read unchecked, so a group needs at least one.
    l->setBuddy(*controls.begin());
    row->addWidget(l);
    for (QWidget* c : controls) {
      // The controls were created as children of the filter bar; they move into the group so that
      // label and control wrap as one piece.
      c->setParent(g);
      row->addWidget(c);
    }
    m_filterBar->AddGroup(g);
  };
  const auto combo = [this](const char* name, int id, const QStringList& widest) {
    auto* c = new QComboBox(m_filterBar);
    c->setObjectName(name);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    c->setFixedWidth(ClosedWidthFor(c, widest));
    ApplyPrompt(id, c, nullptr);
    return c;
  };

  m_recordCount = new QLineEdit(m_filterBar);
  m_recordCount->setObjectName("IDC_RECORD_COUNT");
  m_recordCount->setReadOnly(true);
  // Room for five digits plus 12 pixels for the frame and margins.
  m_recordCount->setFixedWidth(m_recordCount->fontMetrics().horizontalAdvance("00000") + 12);
  m_recordCount->setAlignment(Qt::AlignRight);
  ApplyPrompt(IDC_RECORD_COUNT, m_recordCount, nullptr);
  group("Records", {m_recordCount});

  m_userCombo = combo("IDC_USER_COMBO", IDC_USER_COMBO, UserComboSamples());
  m_editUserName = new QPushButton(Caption(IDC_EDIT_USER_NAME), m_filterBar);
  m_editUserName->setObjectName("IDC_EDIT_USER_NAME");
  ApplyPrompt(IDC_EDIT_USER_NAME, m_editUserName, nullptr);
  group("Name", {m_userCombo});
  // Beside the list while the row has room for both; a list as wide as a long name needs
  // may leave it none in a narrow window.
  m_filterBar->AddGroup(m_editUserName, FilterBarFlow::Join::WithPrevious);

  QStringList topics{ALL_TOPICS};
  for (std::string_view name : TOPIC_NAMES)
    topics << Latin1(name);
  m_topicCombo = combo("IDC_TOPIC_COMBO", IDC_TOPIC_COMBO, topics);
  group("Topic", {m_topicCombo});

  QStringList answers;
  for (const char* t : ANSWER_ENTRIES) answers << t;
  m_answerCombo = combo("IDC_ANSWER_COMBO", IDC_ANSWER_COMBO, answers);
  group("Answer", {m_answerCombo});

  m_wndDialogBar->addWidget(m_filterBar);
  addToolBar(Qt::TopToolBarArea, m_wndDialogBar);

  // The activated signal comes only from a choice made by the user. Code can therefore refill a
  // list or call setCurrentIndex without setting off another filter change and view update.
  connect(m_userCombo, &QComboBox::activated, this, [this] { OnSelectUserFilter(); });
  connect(m_topicCombo, &QComboBox::activated, this, [this] { OnSelectTopicFilter(); });
  connect(m_answerCombo, &QComboBox::activated, this, [this] { OnSelectAnswerFilter(); });
  connect(m_editUserName, &QPushButton::clicked, this, [this] { OnCommand(IDC_EDIT_USER_NAME); });
  connect(m_wndDialogBar, &QToolBar::visibilityChanged, this,
          [this](bool shown) { Action(ID_VIEW_DIALOG_BAR)->setChecked(shown); });
}

// Zero means all records; other values are a name's slot. A value outside 0 to 32 is ignored and
// the former filter stays.
void CMainFrame::SetUserFilter(int32_t filter) {
  if (filter >= 0 && filter <= 32) m_userFilter = filter;
}
// The values follow ANSWER_ENTRIES: 0 for all, 1 for auto, 2 for manual. Anything else leaves the
// filter as it was.
void CMainFrame::SetAnswerFilter(int32_t filter) {
  if (filter >= 0 && filter <= 2) m_answerFilter = filter;
}
// Zero is "All Topics", and 1 is the first entry of TOPIC_NAMES, matching the order in the topic
// list. Other values outside 0 to 9 are ignored.
void CMainFrame::SetTopicFilter(int32_t filter) {
  if (filter >= 0 && filter <= 9) m_topicFilter = filter;
}

void CMainFrame::ShowRecordCount(int n) { m_recordCount->setText(QString::number(n)); }

// Returns null after telling the user why, so callers can simply stop. A non-null result also
// proves that m_view is set, which is why callers use m_view without checking it again.
CTallybookDoc* CMainFrame::ActiveDocument() {
  if (!m_view) {
    ShowAppMessage("No Active View attached!");
    return nullptr;
  }
  if (!m_view->GetDocument()) {
    ShowAppMessage("No Doc attached!");
    return nullptr;
  }
  return m_view->GetDocument();
}

// Resets the list to its first entry but leaves m_topicFilter alone; a caller that needs the two
// to agree must set the filter itself.
void CMainFrame::FillTopicCombo() {
  if (!m_topicCombo) {
    ShowAppMessage("Unable to create the Test mode Combo Box!");
    return;
  }
  m_topicCombo->clear();
  m_topicCombo->addItem(ALL_TOPICS);
  for (std::string_view name : TOPIC_NAMES)
    m_topicCombo->addItem(Latin1(name));
  m_topicCombo->setCurrentIndex(0);
}

void CMainFrame::FillAnswerCombo() {
  if (!m_answerCombo) {
    ShowAppMessage("Unable to create the answer option Combo Box!");
    return;
  }
  m_answerCombo->clear();
  for (const char* entry : ANSWER_ENTRIES) m_answerCombo->addItem(entry);
  m_answerCombo->setCurrentIndex(0);
}

// Fills the list from the header's name slots, repairing malformed names in the header in memory
// as it goes; nothing is written to disk here. Every slot gets an entry, even an empty one,
// because the rest of the class uses the list index as the slot number. The first entry is
// selected at the end, whatever m_userFilter holds.
void CMainFrame::FillUserCombo() {
  if (!m_userCombo) return;
  CTallybookDoc* doc = ActiveDocument();
  if (!doc) return;
  ResultsHeader& header = doc->Header();
  m_userCombo->clear();
  char* names = &header.userNames[0][0];
  constexpr std::size_t NAMES_BYTES = sizeof header.userNames;
  for (int slot = 0; slot < RESULTS_NAME_SLOTS; ++slot) {
    char* name = names + RESULTS_NAME_BYTES * slot;
    // Counted on past the slot's end, within the header; no NUL at all reads as too long.
    const std::size_t remaining = NAMES_BYTES - RESULTS_NAME_BYTES * static_cast<std::size_t>(slot);
    std::size_t length = ::strnlen(name, remaining);
    if (length == remaining) length = RESULTS_NAME_BYTES + 1;
    // A length of 28 means the text runs one byte too far, and the NUL at index 27 cuts it to 27
    // characters. A name of 10 characters passes through both branches untouched, while one that
    // counts 40 is reported and replaced by "Unknown Name".
    if (length == 0 || length == 27 || length == 28) {
      name[27] = '\0';
    } else if (length > 28) {
      ShowAppMessage(MSG_BAD_HEADER);
      records::SetUserName(header, slot, "Unknown Name");
    }
    // Measured again, since the repair above may have shortened or replaced the name, and this
    // time limited to the slot.
    m_userCombo->addItem(Latin1(OneLine(std::string_view(name, ::strnlen(name, RESULTS_NAME_BYTES)))));
  }
  m_userCombo->setCurrentIndex(0);
  FitUserCombo();
}

void CMainFrame::FitUserCombo() {
  // As wide as the widest name, whichever is picked: the bar moves only when the names do.
  QStringList names = UserComboSamples();
  for (int i = 0; i < m_userCombo->count(); ++i) names << m_userCombo->itemText(i);
  m_userCombo->setFixedWidth(ClosedWidthFor(m_userCombo, names));
  // The drop-down is sized separately from the closed list: its widest row plus a scroll bar, so
  // the bar does not cover the end of a long name.
  m_userCombo->view()->setMinimumWidth(m_userCombo->view()->sizeHintForColumn(0) +
                                       m_userCombo->view()->verticalScrollBar()->sizeHint().width());
}

// FillUserCombo selects entry 0, so the entry for the current filter is selected again afterwards.
// The count is blanked until ShowRecordCount supplies a new one.
void CMainFrame::ShowReloadedHeader() {
  FillUserCombo();
  if (m_userCombo) m_userCombo->setCurrentIndex(m_userFilter);
  m_recordCount->clear();
}

// The three filter handlers work alike: the choice is stored in the frame first, and only then are
// the document's views told to update. An index of -1, which Qt gives when nothing is selected,
// falls back to entry 0.
void CMainFrame::OnSelectUserFilter() {
  const int sel = m_userCombo->currentIndex();
  if (sel < 0 || sel > 33) {
    // Back to all records, and the list and its count follow.
    m_userCombo->setCurrentIndex(0);
    m_userFilter = 0;
  } else {
    SetUserFilter(sel);
  }
  if (CTallybookDoc* doc = ActiveDocument()) doc->UpdateAllViews();
}

void CMainFrame::OnSelectTopicFilter() {
  const int sel = m_topicCombo->currentIndex();
  if (sel < 0 || sel > 9) {
    // Back to all records, and the list and its count follow.
    m_topicCombo->setCurrentIndex(0);
    m_topicFilter = 0;
  } else {
    SetTopicFilter(sel);
  }
  if (CTallybookDoc* doc = ActiveDocument()) doc->UpdateAllViews();
}

void CMainFrame::OnSelectAnswerFilter() {
  const int sel = m_answerCombo->currentIndex();
  if (sel < 0 || sel > 2) {
    // Back to all records, and the list and its count follow.
    m_answerCombo->setCurrentIndex(0);
    m_answerFilter = 0;
  } else {
    SetAnswerFilter(sel);
  }
  if (CTallybookDoc* doc = ActiveDocument()) doc->UpdateAllViews();
}

// Renames the user whose slot is the current filter. The new name is checked completely before the
// header is touched, so a refused or abandoned entry changes nothing. After that the header, the
// list, the saved file and the views are brought up to date in that order.
void CMainFrame::OnChangeUserName() {
  if (m_userFilter == 0) {
    ShowAppMessage("Cannot change the first position!");
    return;
  }
  if (!m_userCombo) {
    ShowAppMessage("Unable to see combo box!");
    return;
  }
  CTallybookDoc* doc = ActiveDocument();
  // Nothing in the header may be changed or saved when this check fails.
  if (!doc || !doc->CheckContentKnown()) return;
  ResultsHeader& header = doc->Header();
  const int slot = m_userFilter;
  const char* stored = header.userNames[slot];
  // The length is capped at the slot's size, as a stored name may lack a NUL there.
  const QString present = Latin1(OneLine(std::string_view(stored, ::strnlen(stored, RESULTS_NAME_BYTES))));
  const std::optional<QString> answer = AskUserName(this, present);
  // An empty optional means no name was given, and the method ends without a message. An empty
  // string is different and is reported below.
  if (!answer) return;
  QString name = *answer;
  if (name.isEmpty() || name.size() > NEW_NAME_MAX_CHARS) {
    ShowAppMessage("Bad User name - unable to store");
    return;
  }
  // The file stores one byte per character: a name it cannot hold is not stored at all.
  if (const QString unstorable = UnstorableCharacters(name); !unstorable.isEmpty()) {
    ShowAppMessage(UnstorableNameMessage(unstorable));
    return;
  }
  // One space replaces one tab, so the length checked above still holds.
  name.replace('\t', ' ');
  const QByteArray bytes = name.toLatin1();
  records::SetUserName(header, slot, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const QString shown = Latin1(OneLine(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  // Removing and inserting at the same index keeps the later entries at their own slot numbers.
  // The removal also moves the current selection, which is why it is set again below.
  m_userCombo->removeItem(slot);
  m_userCombo->insertItem(slot, shown);
  // The program ends here before SaveDatabase is reached, so the new name is not written by this
  // method.
  if (m_userCombo->itemText(slot) != shown) {
    ShowAppMessage("Error inserting string!  Must leave without saving");
    std::exit(0);
  }
  m_userCombo->setCurrentIndex(slot);
  FitUserCombo();
  m_view->SaveDatabase();
  doc->UpdateAllViews();
}

void CMainFrame::OnToggleDialogBar() {
  m_wndDialogBar->setVisible(!m_wndDialogBar->isVisible());
  // A checkable action has already flipped its own tick when it triggers; setting it from the
  // bar's real state makes the two agree however the command arrived.
  Action(ID_VIEW_DIALOG_BAR)->setChecked(m_wndDialogBar->isVisible());
}

void CMainFrame::OnToggleLinedReport() {
  if (!m_view) {
    ShowAppMessage("No Active View attached!");
    return;
  }
  // The view holds the setting and returns its new state, where 1 means lined. The tick follows
  // that answer, not the action's own toggle.
  m_linedReportCheck = m_view->ToggleLinedReport();
  Action(ID_FILE_LINED_REPORT)->setChecked(m_linedReportCheck == 1);
}

void CMainFrame::OnExportText() {
  if (ActiveDocument()) m_view->ExportText();
}

// The three delete commands leave the work to the view and then update every view, whether or not
// any record was removed.
void CMainFrame::OnDeleteAllRecords() {
  if (CTallybookDoc* doc = ActiveDocument()) {
    m_view->DeleteAllRecords();
    doc->UpdateAllViews();
  }
}

void CMainFrame::OnDeleteDisplayedRecords() {
  if (CTallybookDoc* doc = ActiveDocument()) {
    m_view->DeleteDisplayedRecords();
    doc->UpdateAllViews();
  }
}

void CMainFrame::OnDeleteOldestRecords() {
  if (CTallybookDoc* doc = ActiveDocument()) {
    m_view->DeleteOldestRecords();
    doc->UpdateAllViews();
  }
}

// A file that could not be read would print as an empty report, as if it held no results.
void CMainFrame::OnFilePrint() {
  if (CTallybookDoc* doc = ActiveDocument(); doc && doc->CheckContentKnown()) m_view->OnFilePrint();
}

void CMainFrame::OnFilePrintPreview() {
  if (CTallybookDoc* doc = ActiveDocument(); doc && doc->CheckContentKnown()) m_view->OnFilePrintPreview();
}

// Needs only the view: printer options can be changed even when the file's content is not known.
void CMainFrame::OnFilePrintSetup() {
  if (m_view) m_view->OnFilePrintSetup();
}

// The common end of menu, tool bar, shortcut and button commands. In context-help mode a command
// is not carried out: the mode ends and its help page opens instead. ID_CONTEXT_HELP is let
// through, and EnterContextHelp returns at once if the mode is already on.
void CMainFrame::OnCommand(int id) {
  if (m_contextHelpMode && id != ID_CONTEXT_HELP) {
    LeaveContextHelp();
    CTallybookApp::WinHelp(this, HID_BASE_COMMAND + static_cast<unsigned>(id), HELP_CONTEXT);
    return;
  }
  // Shortcuts and the name button arrive through other objects than the menu's action, so a
  // disabled command has to be stopped here too.
  if (QAction* a = Action(id); a && !a->isEnabled()) return;
  // Recent files use consecutive ids, so the offset from the first is the index into the list:
  // ID_FILE_MRU_FILE1 + 2 opens the third file.
  if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + RECENT_FILE_COUNT) {
    OpenRecentFile(id - ID_FILE_MRU_FILE1);
    return;
  }
  switch (id) {
    case ID_FILE_LINED_REPORT: OnToggleLinedReport(); break;
    case ID_FILE_PRINT: OnFilePrint(); break;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); break;
    case ID_FILE_PRINT_SETUP: OnFilePrintSetup(); break;
    case ID_FILE_EXPORT_TEXT: OnExportText(); break;
    case ID_EDIT_DELETE_ALL: OnDeleteAllRecords(); break;
    case ID_EDIT_DELETE_DISPLAYED: OnDeleteDisplayedRecords(); break;
    case ID_EDIT_DELETE_OLDEST: OnDeleteOldestRecords(); break;
    case ID_APP_EXIT: close(); break;
    case ID_EDIT_CHANGE_USER_NAME:
    case IDC_EDIT_USER_NAME: OnChangeUserName(); break;
    case ID_VIEW_TOOLBAR:
      m_wndToolBar->setVisible(!m_wndToolBar->isVisible());
      Action(ID_VIEW_TOOLBAR)->setChecked(m_wndToolBar->isVisible());
      break;
    case ID_VIEW_STATUS_BAR:
      statusBar()->setVisible(!statusBar()->isVisible());
      Action(ID_VIEW_STATUS_BAR)->setChecked(statusBar()->isVisible());
      break;
    case ID_VIEW_DIALOG_BAR: OnToggleDialogBar(); break;
    case ID_HELP:
    case ID_DEFAULT_HELP: CTallybookApp::WinHelp(this, HID_BASE_RESOURCE + IDR_MAINFRAME, HELP_CONTEXT); break;
    case ID_HELP_FINDER: CTallybookApp::WinHelp(this, 0, 11); break;
    case ID_CONTEXT_HELP: EnterContextHelp(); break;
    case ID_HELP_TUTOR: CTallybookApp::OnTutorHelp(); break;
    case ID_APP_ABOUT: CTallybookApp::OnAppAbout(this); break;
    case ID_NEXT_PANE: NextPane(1); break;
    case ID_PREV_PANE: NextPane(-1); break;
    default: break;
  }
}

void CMainFrame::NextPane(int step) {
  QWidget* panes[] = {m_view, m_userCombo};
  // Focus on any of the filter bar's lists or its button counts as pane 1; anything else counts as
  // the view, pane 0.
  const int current = m_userCombo->hasFocus() || m_topicCombo->hasFocus() || m_answerCombo->hasFocus() ||
                              m_editUserName->hasFocus()
                          ? 1
                          : 0;
  // Adding 2 keeps the sum from going negative: from pane 0 with step -1 it is 1, and 1 % 2
  // selects the filter bar. With two panes, both directions lead to the other one.
  QWidget* next = panes[(current + step + 2) % 2];
  // A hidden filter bar cannot take the focus, which then stays where it is.
  if (next->isVisible()) next->setFocus(Qt::ShortcutFocusReason);
}

// Override cursors form a stack, so each one set needs exactly one restore. The flag ensures that
// by making a second call do nothing. The filter is installed on the application so that clicks on
// child widgets are seen before the widgets get them.
void CMainFrame::EnterContextHelp() {
  if (m_contextHelpMode) return;
  m_contextHelpMode = true;
  QApplication::setOverrideCursor(Qt::WhatsThisCursor);
  qApp->installEventFilter(this);
}

void CMainFrame::LeaveContextHelp() {
  if (!m_contextHelpMode) return;
  m_contextHelpMode = false;
  // Removes only the application-wide filter; the menus keep theirs, so F1 on a highlighted
  // command still works.
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
}

// Climbs from the clicked widget through its parents until something has a help id. A tool button
// is tested before the bar it sits on, so its command wins. A click on a filter list climbs to the
// filter bar, and a click in the record list ends at the main help page.
unsigned CMainFrame::ContextHelpIdAt(QWidget* widget) const {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* button = qobject_cast<QToolButton*>(w); button && button->defaultAction() &&
                                                      button->defaultAction()->data().isValid())
      return HID_BASE_COMMAND + button->defaultAction()->data().toUInt();
    if (w == m_wndToolBar) return HID_BASE_COMMAND + ID_VIEW_TOOLBAR;
    if (w == m_wndDialogBar) return HID_BASE_COMMAND + ID_VIEW_DIALOG_BAR;
    if (w == statusBar()) return HID_BASE_COMMAND + ID_VIEW_STATUS_BAR;
  }
  return HID_BASE_RESOURCE + IDR_MAINFRAME;
}

// Opens help for the highlighted command and swallows the key. The id is worked out before the
// menus are hidden, since a closed menu need not keep its active action. The loop hides the menu
// and any parent menus, stopping at the first parent that is not a QMenu.
bool CMainFrame::OnMenuHelpKey(QMenu* menu) {
  const QAction* item = menu->activeAction();
  // The command's own help, keyed as context help is, or the main help with nothing highlighted.
  const unsigned id = item && item->data().isValid() ? HID_BASE_COMMAND + item->data().toUInt()
                                                     : HID_BASE_RESOURCE + IDR_MAINFRAME;
  for (QWidget* open = menu; auto* m = qobject_cast<QMenu*>(open); open = m->parentWidget()) m->hide();
  CTallybookApp::WinHelp(this, id, HELP_CONTEXT);
  return true;
}

// Serves two installations: on each menu for the frame's whole life, and on the application while
// context help is on. The menu key is therefore handled before the mode is tested. Returning true
// keeps the event from its target; returning false passes it on.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // A menu holds the keyboard while it is open, so the frame's F1 never sees the key there.
  if (auto* menu = qobject_cast<QMenu*>(watched); menu && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) return OnMenuHelpKey(menu);
  }
  if (!m_contextHelpMode) return false;
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    LeaveContextHelp();
    return true;
  }
  if (event->type() != QEvent::MouseButtonPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Clicks in other windows go through unchanged, as do events for objects that are not widgets.
  // An open menu is a window of its own, so its click also passes and the chosen command reaches
  // OnCommand while the mode is still on.
  if (!widget || widget->window() != this || qobject_cast<QMenuBar*>(widget)) return false;  // menus answer by command
  const unsigned id = ContextHelpIdAt(widget);
  LeaveContextHelp();
  CTallybookApp::WinHelp(this, id, HELP_CONTEXT);
  // The press is consumed, so the clicked control shows its help without also acting.
  return true;
}

// Empty entries are skipped and the rest close up: with File1 and File3 set and File2 empty, the
// result has two paths, at index 0 and 1.
QStringList CMainFrame::RecentFiles() const {
  QSettings settings;
  settings.beginGroup("Recent File List");
  QStringList files;
  for (int i = 1; i <= RECENT_FILE_COUNT; ++i) {
    const QString f = settings.value(QString("File%1").arg(i)).toString();
    if (!f.isEmpty()) files << f;
  }
  return files;
}

// Puts the path at the front without duplicates: with A, B, C stored, adding C gives C, A, B.
// Paths are made absolute first, so a relative and a full spelling of the same path compare equal.
void CMainFrame::AddRecentFile(const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(full);
  files.prepend(full);
  while (files.size() > RECENT_FILE_COUNT) files.removeLast();
  QSettings settings;
  settings.beginGroup("Recent File List");
  // All the numbered entries are written, the unused ones as empty strings, so that an older path
  // does not survive past the end of a shorter list.
  for (int i = 1; i <= RECENT_FILE_COUNT; ++i)
    settings.setValue(QString("File%1").arg(i), i <= files.size() ? files[i - 1] : QString());
  settings.endGroup();
  // Must follow the writes, because the menu is rebuilt from the stored settings.
  RebuildRecentMenu();
}

void CMainFrame::RebuildRecentMenu() {
  for (QAction* a : m_recentActions) {
    m_fileMenu->removeAction(a);
    // Without this, Action(id) could return a pointer to a deleted action.
    m_actions.erase(a->data().toInt());
    // Deletion waits for the event loop because this can run inside the action's own triggered
    // signal: choosing a recent file leads through OpenRecentFile and AddRecentFile back to here.
    a->deleteLater();
  }
  m_recentActions.clear();
  const QStringList files = RecentFiles();
  if (files.isEmpty()) {
    // With no files, a greyed placeholder takes the first recent id. It joins m_recentActions so
    // that the next rebuild removes it like any other entry.
    QAction* none = MakeAction(ID_FILE_MRU_FILE1, Caption(ID_FILE_MRU_FILE1));
    none->setEnabled(false);
    m_fileMenu->addAction(none);
    m_recentActions << none;
    return;
  }
  for (int i = 0; i < files.size(); ++i) {
    // The path is filled in last, so a "%1" or "%2" inside it stays as it is. The ampersand makes
    // the number the entry's access key.
    QAction* a = MakeAction(ID_FILE_MRU_FILE1 + i, QString("&%1 %2").arg(i + 1).arg(files[i]));
    a->setStatusTip("Open this document");
    m_fileMenu->addAction(a);
    m_recentActions << a;
  }
}

// Reads the stored list again and checks the index against it, as the settings may have changed
// since the menu was built. The file moves to the front of the recent list whatever OpenDocument
// did.
void CMainFrame::OpenRecentFile(int index) {
  const QStringList files = RecentFiles();
  if (index < 0 || index >= files.size()) return;
  const QString path = files[index];
  CTallybookDoc* doc = ActiveDocument();
  if (!doc) return;
  doc->OpenDocument(path.toStdString());
  AddRecentFile(path);
  // The filters go back to all records before the view starts afresh, since a slot number chosen
  // for the last file may stand for another user in this one.
  m_userFilter = m_answerFilter = m_topicFilter = 0;
  m_recordCount->clear();  // the last file's count is not this one's, should it fail to load
  m_view->OnInitialUpdate();
}

}  // namespace tallyview
