// The viewer's main window: menus, tool bar, status bar and the filter bar (record count,
// user, topic and answer-option filters, "Edit User Name"), with the list view inside.
// Created by the application; the view reads the filters and fills the combos through it.
#pragma once

#include <QStringList>
#include <cstdint>
#include <map>

#include "tallyview/persistent_frame.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;

namespace tallyview {

class CTallybookDoc;
class CTallybookView;
class FilterBarFlow;

inline constexpr int RECENT_FILE_COUNT = 4;

class CMainFrame : public CPersistentFrame {
  Q_OBJECT
 public:
  // screenWidth picks the list's column widths (the primary screen's width in the program).
  CMainFrame(CTallybookDoc* doc, int screenWidth, QWidget* parent = nullptr);
  ~CMainFrame() override;

  int32_t GetUserFilter() const { return m_userFilter; }
  int32_t GetAnswerFilter() const { return m_answerFilter; }
  int32_t GetTopicFilter() const { return m_topicFilter; }
  void    SetUserFilter(int32_t filter);    // 0..32, others ignored
  void    SetAnswerFilter(int32_t filter);  // 0..2
  void    SetTopicFilter(int32_t filter);   // 0..9
  void    ShowRecordCount(int n);

  void FillUserCombo();  // the header's 33 name slots, repairing names too long to keep
  // After the document took the file's content in place of a change: the names again, the
  // user filter's entry selected, and no record count until the list is filled.
  void ShowReloadedHeader();
  void FillAnswerCombo();
  void FillTopicCombo();

  void OnSelectUserFilter();
  void OnSelectTopicFilter();
  void OnSelectAnswerFilter();
  void OnChangeUserName();
  void OnToggleDialogBar();
  void OnToggleLinedReport();
  void OnExportText();
  void OnDeleteAllRecords();
  void OnDeleteDisplayedRecords();
  void OnDeleteOldestRecords();
  void OnFilePrint();
  void OnFilePrintPreview();
  void OnFilePrintSetup();

  // Runs a command by its id, as a menu item, a button or an accelerator does; in context
  // help mode the command's help opens instead.
  void OnCommand(int id);
  void EnterContextHelp();
  bool InContextHelp() const { return m_contextHelpMode; }

  // Adds a file opened by name to the top of the recent-file list.
  void AddRecentFile(const QString& path);
  QStringList RecentFiles() const;

  CTallybookView* GetActiveView() const { return m_view; }
  QComboBox*      UserCombo() const { return m_userCombo; }
  QComboBox*      TopicCombo() const { return m_topicCombo; }
  QComboBox*      AnswerCombo() const { return m_answerCombo; }
  QLineEdit*      RecordCountField() const { return m_recordCount; }
  QToolBar*       DialogBar() const { return m_wndDialogBar; }
  FilterBarFlow*  FilterBar() const { return m_filterBar; }
  QAction*        Action(int id) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int  OnCreate();
  void CreateMenus();
  void CreateFilterBar();
  void FitUserCombo();  // the user list as wide as its widest name needs
  QAction* MakeAction(int id, const QString& text);
  void RebuildRecentMenu();
  void OpenRecentFile(int index);
  void LeaveContextHelp();
  unsigned ContextHelpIdAt(QWidget* widget) const;
  bool OnMenuHelpKey(QMenu* menu);  // F1 in an open menu: help on its highlighted command
  void NextPane(int step);
  // The active view's document, with the class library's messages when one is missing.
  CTallybookDoc* ActiveDocument();

  CTallybookDoc*  m_doc;
  CTallybookView* m_view = nullptr;

  int32_t m_userFilter = 0;
  int32_t m_answerFilter = 0;
  int32_t m_topicFilter = 0;
  int32_t m_linedReportCheck = 1;

  QToolBar*    m_wndToolBar = nullptr;
  QToolBar*    m_wndDialogBar = nullptr;
  FilterBarFlow* m_filterBar = nullptr;
  QLineEdit*   m_recordCount = nullptr;
  QComboBox*   m_userCombo = nullptr;
  QComboBox*   m_topicCombo = nullptr;
  QComboBox*   m_answerCombo = nullptr;
  QPushButton* m_editUserName = nullptr;
  QMenu*       m_fileMenu = nullptr;
  QAction*     m_recentSeparator = nullptr;
  std::map<int, QAction*> m_actions;
  QList<QAction*> m_recentActions;
  bool m_contextHelpMode = false;
};

}  // namespace tallyview
