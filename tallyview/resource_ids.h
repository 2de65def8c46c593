// The viewer's command and control ids, kept at their historical values: help contexts
// are derived from them (65536 + command id), so they are part of the help mapping.
#pragma once

namespace tallyview {

inline constexpr int IDR_MAINFRAME = 6128;
inline constexpr int IDD_ABOUTBOX = 6100;
inline constexpr int IDD_FILTER_BAR = 6103;
inline constexpr int IDD_USER_NAME = 6132;

// Filter bar and dialog controls.
inline constexpr int IDC_USER_COMBO = 7003;
inline constexpr int IDC_NEW_USER_NAME = 7005;
inline constexpr int IDC_EDIT_USER_NAME = 7008;
inline constexpr int IDC_PRESENT_USER_NAME = 7010;
inline constexpr int IDC_RECORD_COUNT = 7012;
inline constexpr int IDC_ANSWER_COMBO = 7013;
inline constexpr int IDC_TOPIC_COMBO = 7014;

// The viewer's own commands.
inline constexpr int ID_EDIT_CHANGE_USER_NAME = 32771;
inline constexpr int ID_EDIT_DELETE_ALL = 32772;
inline constexpr int ID_EDIT_DELETE_DISPLAYED = 32773;
inline constexpr int ID_EDIT_DELETE_OLDEST = 32774;
inline constexpr int ID_FILE_LINED_REPORT = 32775;
inline constexpr int ID_HELP_TUTOR = 32776;
inline constexpr int ID_FILE_EXPORT_TEXT = 32777;

// The class library's standard commands and bars.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_CONTEXT_HELP = 57669;
inline constexpr int ID_HELP = 57670;
inline constexpr int ID_DEFAULT_HELP = 57671;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;
inline constexpr int ID_VIEW_DIALOG_BAR = 59425;

// Help: ids handed to the help call, and the bases the class library adds to command
// and resource ids to make context-help ids.
inline constexpr unsigned HELP_CONTEXT = 1;
inline constexpr unsigned HID_BASE_COMMAND = 0x10000;
inline constexpr unsigned HID_BASE_RESOURCE = 0x20000;

}  // namespace tallyview
