// Message boxes (msgbox.h): SDL's box with a display, stderr and IDOK without one.
#include "platform/win32/msgbox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/layer.h"
#include "platform/win32/layer_hooks.h"
#include "platform/win32/window.h"
#include "platform/win32/win32_internal.h"

namespace {

struct Log {
  std::mutex lock;
  std::vector<platform::hooks::MessageBoxRecord> boxes;
};
Log& log() {
  static Log l;
  return l;
}

bool headlessDriver(const char* name) {
  // SDL_GetCurrentVideoDriver returns null when no driver is initialised.
  if (!name) return false;
  std::string_view n(name);
  return n == "offscreen" || n == "dummy";
}

// A display that can show a box: not one of SDL's headless drivers and an X or Wayland
// server to talk to.
bool haveDisplay() {
  // The variable is checked first because a box can be shown before SDL video starts; once it
  // runs, the driver in use is checked too.
  if (headlessDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
  if (SDL_WasInit(SDL_INIT_VIDEO) && headlessDriver(SDL_GetCurrentVideoDriver())) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

struct Button {
  int id;
  const char* label;
};

std::vector<Button> buttonsOf(UINT type) {
  // The low four bits choose the buttons and the next four the icon: 0x31 gives OK and Cancel (1)
  // with the warning icon (0x30). An unlisted value gets a single OK.
  switch (type & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

Uint32 iconFlags(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONHAND: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  std::string t = text ? text : "";
  std::string c = caption ? caption : "";
  {
    // Recorded before the box is shown, and in its own scope so that the lock is free while the
    // box waits for the user.
    Log& l = log();
    std::lock_guard g(l.lock);
    l.boxes.push_back({c, t, type, owner});
  }
  char typeText[16];
  std::snprintf(typeText, sizeof typeText, "0x%08x", type);
  platform::Trace("msgbox", "caption=" + platform::TraceQuote(c) + " text=" + platform::TraceQuote(t) +
                                " type=" + typeText);

  if (haveDisplay()) {
    std::vector<Button> buttons = buttonsOf(type);
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
      Uint32 f = 0;
      // Return presses the first button and Escape the last, so Escape answers IDNO to a Yes/No
      // box. A lone OK button gets both flags.
      if (i == 0) f |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
      if (i + 1 == buttons.size()) f |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      data.push_back({f, buttons[i].id, buttons[i].label});
    }
    // The box only points into c, t and data, so all three must outlive the SDL_ShowMessageBox
    // call.
    SDL_MessageBoxData box{iconFlags(type), platform::SdlWindowOf(owner), c.c_str(), t.c_str(),
                           static_cast<int>(data.size()), data.data(), nullptr};
    int pressed = -1;
    // Button ids start at 1, so a value of 0 or less means that the box was closed without a
    // button; that counts as the last one, such as IDCANCEL for OK/Cancel.
    if (SDL_ShowMessageBox(&box, &pressed) == 0) return pressed > 0 ? pressed : buttons.back().id;
  }
  // Also reached when SDL fails to show the box, so the text is not lost; the answer is then IDOK
  // whatever buttons type asked for.
  std::fprintf(stderr, "[%s] %s (type %s)\n", c.c_str(), t.c_str(), typeText);
  return IDOK;
}

namespace platform::hooks {

std::vector<MessageBoxRecord> MessageBoxes() {
  Log& l = log();
  std::lock_guard g(l.lock);
  // Returns a copy made under the lock, so the caller can read it while further boxes are
  // recorded.
  return l.boxes;
}

void ClearMessageBoxes() {
  Log& l = log();
  std::lock_guard g(l.lock);
  l.boxes.clear();
}

}  // namespace platform::hooks
