// SDL events and the input script into the hub (see input_sources.h).
#include "platform/input/input_sources.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/input/dik_codes.h"
#include "platform/input/input_hub.h"
#include "platform/input/input_script.h"
#include "platform/win32/layer.h"
#include "platform/win32/sdl_events.h"

namespace platform::input {
namespace {

// Any other button maps to -1, which MouseButton ignores.
int sdlButton(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

void onSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is not a key change; DirectInput reports states, not repeats.
      if (e.key.repeat) return;
      KeyEvent(DikFromSdlScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION: MouseMotion(e.motion.xrel, e.motion.yrel); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: MouseButton(sdlButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FocusChanged(false);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) FocusChanged(true);
      break;
    default: break;
  }
}

}  // namespace

// The flag lasts for the whole process, so the calls that devices make before every read add the
// listener just once.
void EnsureSdlListener() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  AddSdlEventListener(onSdlEvent);
}

void SetRelativeMouse(bool on) {
  // Only with a video subsystem up: tests and early start-up run without one.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

// Keys go first, then motion, then buttons, each kind in its own time order. With a button at 10
// ms and motion at 20 ms both due in one call, the motion reaches the hub first. Only keys pass
// through the holding queue, because the keyboard is read as a state and a quick tap could vanish,
// while mouse events are pushed as separate records.
void PumpScriptEvents() {
  for (const ScriptEvent& e : TakeDueScriptEvents(ScriptKind::Key)) {
    int code = e.keyCode;
    // A name that is not found becomes 0, which fails the range test below and is traced instead
    // of being sent as a key.
    if (code < 0) code = DikFromName(e.keyName).value_or(0);
    if (code > 0 && code < 256) ScriptKeyEvent(static_cast<unsigned char>(code), e.down);
    else platform::Trace("script", "line " + std::to_string(e.line) + ": no key named " + e.keyName);
  }
  for (const ScriptEvent& e : TakeDueScriptEvents(ScriptKind::Mouse)) MouseMotion(e.dx, e.dy);
  for (const ScriptEvent& e : TakeDueScriptEvents(ScriptKind::Button)) MouseButton(e.button, e.down);
}

}  // namespace platform::input
