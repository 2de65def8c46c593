// The captions of the viewer's commands as its menus and buttons carry them, mnemonic marks
// ('&') and accelerator text included. The main frame builds its menus from them, and the
// help pages (tools/assetgen/guidebook) quote them as the menus show them, through PlainCaption.
#pragma once

#include <string>
#include <string_view>

#include "tallyview/resource_ids.h"

namespace tallyview {

struct CommandCaption {
  int              id;
  std::string_view text;
};

inline constexpr CommandCaption COMMAND_CAPTIONS[] = {
    {ID_FILE_PRINT, "&Print...\tCtrl+P"},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {ID_FILE_LINED_REPORT, "Print a &Lined report "},
    {ID_FILE_EXPORT_TEXT, "Export results as &Text"},
    {ID_APP_EXIT, "E&xit"},
    {ID_FILE_MRU_FILE1, "Recent File"},
    {ID_EDIT_CHANGE_USER_NAME, "Change User Name"},
    {ID_EDIT_DELETE_ALL, "&Delete all test records"},
    {ID_EDIT_DELETE_DISPLAYED, "Delete the records displayed"},
    {ID_EDIT_DELETE_OLDEST, "Delete the oldest records"},
    {ID_VIEW_TOOLBAR, "&Toolbar"},
    {ID_VIEW_STATUS_BAR, "&Status Bar"},
    {ID_VIEW_DIALOG_BAR, "&Dialog Bar"},
    {ID_HELP, "&Help Topics"},
    {ID_APP_ABOUT, "&About Tallyview."},
    {ID_HELP_TUTOR, "Help Topics for Numeraid on Zephyrstead"},
    {ID_CONTEXT_HELP, "Help"},
    {IDC_EDIT_USER_NAME, "Edit User Name"},
};

// The caption of a command, marks included; empty for an id without one.
constexpr std::string_view CaptionOf(int id) {
  for (const CommandCaption& c : COMMAND_CAPTIONS)
    if (c.id == id) return c.text;
  return {};
}

// A caption as a menu shows it: each mnemonic mark dropped ("&&" shows one '&'), the
// accelerator text after the tab and the trailing blanks left off.
inline std::string PlainCaption(std::string_view caption) {
  caption = caption.substr(0, caption.find('\t'));
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && ++i == caption.size()) break;
    out += caption[i];
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace tallyview
