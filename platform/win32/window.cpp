// Windows, the message queue, window timers and the SDL event pump (window.h,
// messages.h, timers.h, sdl_events.h). Main thread only, as the tutor is.
#include <SDL.h>
#include <strings.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/clock.h"
#include "platform/win32/layer.h"
#include "platform/win32/layer_hooks.h"
#include "platform/win32/messages.h"
#include "platform/win32/sdl_events.h"
#include "platform/win32/timers.h"
#include "platform/win32/win32_internal.h"
#include "platform/win32/window.h"

namespace {

constexpr int kFallbackWidth = 800;
constexpr int kFallbackHeight = 600;
// Handles are numbers used as map keys, not addresses, and must not be dereferenced. Starting
// above 0 keeps them apart from null.
constexpr uintptr_t kFirstWindowHandle = 0x1001;

struct Window {
  WNDPROC proc = nullptr;
  std::string className;
  std::string title;
  SDL_Window* sdl = nullptr;
  bool visible = false;
  // Set before WM_DESTROY is sent. From then on MainWindow passes the window over and a nested
  // DestroyWindow returns FALSE, while find still sees it.
  bool destroying = false;
};

// One armed timer, known by window and id together. armSeq grows with each arming and settles the
// order of equal due times.
struct Timer {
  HWND window;
  UINT_PTR id;
  uint64_t dueMicros;
  uint64_t armSeq;
  TIMERPROC proc;
};

// Makes class names case-insensitive: "Main" and "MAIN" are the same key, so the second
// registration is refused.
struct ClassKeyLess {
  bool operator()(const std::string& a, const std::string& b) const { return ::strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct Win32State {
  std::map<std::string, WNDCLASS, ClassKeyLess> classes;
  std::map<uintptr_t, Window> windows;  // ordered by handle = by creation
  // Only ever counts up, even across ResetWin32, so a stale handle cannot come to mean a newer
  // window.
  uintptr_t nextHandle = kFirstWindowHandle;
  std::deque<MSG> queue;
  // Quit is a flag rather than a queue entry: PeekMessage yields it only after the queued messages
  // that match, and DestroyWindow's clearing of the queue cannot lose it.
  bool quitPosted = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  uint64_t armSeq = 0;
  std::vector<std::pair<int, platform::SdlEventListener>> listeners;
  int nextListenerId = 1;
  std::vector<SDL_Event> injected;
  HCURSOR cursor = nullptr;
  // Records the one attempt to start SDL; later calls return its result in sdlOk without trying
  // again.
  bool sdlTried = false;
  bool sdlOk = false;
};
Win32State& state() {
  static Win32State s;
  return s;
}

// A type that a signal handler may write. The handler does nothing else; pump turns the flag into
// WM_CLOSE on the main thread.
volatile std::sig_atomic_t g_termRequested = 0;
void onSigterm(int) { g_termRequested = 1; }

void installSigtermOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction sa{};
  sa.sa_handler = onSigterm;
  sigemptyset(&sa.sa_mask);
  // System calls that the signal interrupts are restarted where the system allows it, rather than
  // failing with EINTR.
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
}

uintptr_t key(HWND h) { return reinterpret_cast<uintptr_t>(h); }
HWND handleOf(uintptr_t k) { return reinterpret_cast<HWND>(k); }

// Null for a null, unknown or destroyed handle. The pointer stays good while other windows come
// and go, as map nodes do not move, but not past the erasure of its own window.
Window* find(HWND h) {
  auto& w = state().windows;
  auto it = w.find(key(h));
  return it == w.end() ? nullptr : &it->second;
}

// A range of 0 to 0 means no filter; otherwise both ends are included.
bool inRange(UINT message, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (message >= lo && message <= hi); }

bool windowedRun() {
  const char* v = std::getenv("SUMROOM_WINDOWED");
  return v && std::string_view(v) == "1";
}

// A message posted without a window matches only a null filter.
bool matchesWindow(HWND filter, HWND target) { return filter == nullptr || filter == target; }

// With no live window the close request is dropped.
void postClose(HWND target) {
  if (target && find(target)) PostMessage(target, WM_CLOSE, 0, 0);
}

HWND windowOfSdlId(Uint32 id) {
  for (auto& [k, w] : state().windows)
    if (w.sdl && SDL_GetWindowID(w.sdl) == id) return handleOf(k);
  return nullptr;
}

// Runs the listeners first, then the cursor request, then the close handling, so listeners have
// seen a quit before its WM_CLOSE is queued.
void deliver(const SDL_Event& e) {
  // Copy: a listener may add or remove listeners.
  auto listeners = state().listeners;
  for (auto& [id, fn] : listeners) fn(e);
  // The pointer over a window asks it for its cursor, as Win32 does on every move.
  if (e.type == SDL_MOUSEMOTION ||
      (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_ENTER)) {
    Uint32 id = e.type == SDL_MOUSEMOTION ? e.motion.windowID : e.window.windowID;
    HWND target = windowOfSdlId(id);
    if (!target) target = platform::MainWindow();
    // SendMessage runs the window procedure right here, inside the pump, so the procedure may be
    // entered during any PeekMessage. The low word of lParam is the hit area and the high word the
    // mouse message.
    if (target)
      SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), HTCLIENT | (LPARAM(WM_MOUSEMOVE) << 16));
  }
  if (e.type == SDL_QUIT) {
    postClose(platform::MainWindow());
  } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
    HWND target = windowOfSdlId(e.window.windowID);
    postClose(target ? target : platform::MainWindow());
  }
}

// Gathers every source of input in a fixed order: SIGTERM, injected events, SDL's own queue, then
// the script's closes. Closes go to the queue through PostMessage, so the same PeekMessage call
// can return them.
void pump() {
  Win32State& s = state();
  if (g_termRequested) {
    // Cleared before the post, so that a signal arriving during the post is kept for the next
    // pump.
    g_termRequested = 0;
    postClose(platform::MainWindow());
  }
  if (!s.injected.empty()) {
    // Taken out before delivery, because a listener may inject more events; those wait for the
    // next pump instead of changing the vector under the loop.
    auto events = std::move(s.injected);
    s.injected.clear();
    for (const SDL_Event& e : events) deliver(e);
  }
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) deliver(e);
  }
  // Asked once, in the loop's initialiser, since the call uses up the closes it counts.
  for (int n = platform::detail::TakeDueScriptCloses(); n > 0; --n) postClose(platform::MainWindow());
}

// SDL reads these attributes when it creates a window, so this must run before SDL_CreateWindow.
void setGlAttributes() {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void traceShown(HWND h) {
  platform::Trace("window", "shown hwnd=" + platform::detail::HandleText(h));
  platform::detail::OnWindowShown();
}

// Distinct objects behind the handles that must only be non-null.
struct Dummy { int tag; };
// The addresses of these objects serve as the handles; the contents are not read.
Dummy g_icon{1}, g_cursor{2}, g_stock[8]{};

}  // namespace

namespace platform {

std::string detail::HandleText(const void* handle) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
  return buf;
}

bool EnsureSdlVideo() {
  Win32State& s = state();
  installSigtermOnce();
  if (s.sdlTried) return s.sdlOk;
  s.sdlTried = true;
  // Must be set before SDL starts, or SDL would install its own handlers for SIGINT and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  s.sdlOk = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  // One reference to the GL library for the whole run: SDL would otherwise unload the
  // driver with the last GL window and orphan what the driver had allocated.
  if (s.sdlOk) SDL_GL_LoadLibrary(nullptr);
  return s.sdlOk;
}

int AddSdlEventListener(SdlEventListener listener) {
  Win32State& s = state();
  int id = s.nextListenerId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

// An unknown id changes nothing. A listener removed during delivery still gets the current event,
// since deliver works on a copy of the list.
void RemoveSdlEventListener(int id) {
  auto& l = state().listeners;
  std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

// The map is ordered by handle and handles only grow, so the first window not being destroyed is
// the oldest.
HWND MainWindow() {
  for (auto& [k, w] : state().windows)
    if (!w.destroying) return handleOf(k);
  return nullptr;
}

SDL_Window* SdlWindowOf(HWND window) {
  Window* w = find(window);
  return w ? w->sdl : nullptr;
}

namespace hooks {

// Closes the SDL windows without sending WM_DESTROY. Listeners, the handle counter and the SDL
// start-up result are kept.
void ResetWin32() {
  Win32State& s = state();
  for (auto& [k, w] : s.windows)
    if (w.sdl) SDL_DestroyWindow(w.sdl);
  s.windows.clear();
  s.classes.clear();
  s.queue.clear();
  s.quitPosted = false;
  s.quitCode = 0;
  s.timers.clear();
  s.injected.clear();
  s.cursor = nullptr;
  g_termRequested = 0;
  detail::ResetInputScript();
}

void InjectSdlEvent(const SDL_Event& event) { state().injected.push_back(event); }

size_t ArmedTimerCount() { return state().timers.size(); }

}  // namespace hooks
}  // namespace platform

ATOM RegisterClass(const WNDCLASS* c) {
  if (platform::TakeFault("RegisterClass")) return 0;
  if (!c || !c->lpszClassName || !*c->lpszClassName || !c->lpfnWndProc) return 0;
  auto& classes = state().classes;
  if (classes.count(c->lpszClassName)) return 0;
  // Copies the record but not the text behind its pointers: CreateWindowEx reads lpszClassName
  // again, so the name must live as long as the class.
  classes.emplace(c->lpszClassName, *c);
  // The count already includes the new class, so the first one gets 0xC001; success is therefore
  // never 0.
  return static_cast<ATOM>(0xC000 + classes.size());
}

HWND CreateWindowEx(DWORD, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                    HWND, HMENU, HINSTANCE, LPVOID) {
  Win32State& s = state();
  std::string cls = className ? className : "";
  auto fail = [&](std::string_view why) -> HWND {
    platform::Trace("window", "failed class=" + platform::TraceQuote(cls) + " reason=" + platform::TraceQuote(why));
    return nullptr;
  };
  if (platform::TakeFault("CreateWindowEx")) return fail("injected failure");
  auto c = s.classes.find(cls);
  if (c == s.classes.end()) return fail("class not registered");
  if (!platform::EnsureSdlVideo()) return fail(SDL_GetError());

  const bool windowed = windowedRun();
  const bool visible = (style & WS_VISIBLE) != 0;
  if (width <= 0 || width == CW_USEDEFAULT) width = kFallbackWidth;
  if (height <= 0 || height == CW_USEDEFAULT) height = kFallbackHeight;
  Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  int px = x == CW_USEDEFAULT ? int(SDL_WINDOWPOS_UNDEFINED) : x;
  int py = y == CW_USEDEFAULT ? int(SDL_WINDOWPOS_UNDEFINED) : y;
  if (windowed) {
    px = py = SDL_WINDOWPOS_CENTERED;
  } else {
    // Takes over the desktop at its current mode, without switching the display's resolution.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  setGlAttributes();
  std::string text = title ? title : "";
  SDL_Window* sdl = SDL_CreateWindow(text.c_str(), px, py, width, height, flags);
  if (!sdl) return fail(SDL_GetError());

  HWND h = handleOf(s.nextHandle++);
  // The window is entered in the map before WM_CREATE goes out, so the procedure can already use
  // its handle in calls such as SetTimer.
  Window& w = s.windows[key(h)];
  w.proc = c->second.lpfnWndProc;
  w.className = c->second.lpszClassName;
  w.title = text;
  w.sdl = sdl;
  w.visible = visible;
  int cw = width, ch = height;
  // Asks SDL for the real size, as a full-screen window need not have the one requested.
  SDL_GetWindowSize(sdl, &cw, &ch);
  platform::Trace("window", "created hwnd=" + platform::detail::HandleText(h) + " class=" +
                                platform::TraceQuote(w.className) + " title=" + platform::TraceQuote(text) +
                                " size=" + std::to_string(cw) + "x" + std::to_string(ch) +
                                " fullscreen=" + (windowed ? "0" : "1"));
  if (w.proc(h, WM_CREATE, 0, 0) == -1) {
    // The refused window goes the usual way, so its procedure still gets WM_DESTROY and
    // WM_NCDESTROY.
    DestroyWindow(h);
    return nullptr;
  }
  if (visible) traceShown(h);
  return h;
}

BOOL ShowWindow(HWND h, int command) {
  Window* w = find(h);
  if (!w) return FALSE;
  BOOL was = w->visible ? TRUE : FALSE;
  if (command == SW_HIDE) {
    if (w->sdl) SDL_HideWindow(w->sdl);
    w->visible = false;
    return was;
  }
  if (w->sdl) SDL_ShowWindow(w->sdl);
  // Traced only on the change from hidden to visible. Every command but SW_HIDE takes this path
  // and simply shows the window.
  if (!w->visible) {
    w->visible = true;
    traceShown(h);
  }
  return was;
}

BOOL UpdateWindow(HWND h) { return find(h) ? TRUE : FALSE; }

BOOL IsWindow(HWND h) { return find(h) ? TRUE : FALSE; }

BOOL DestroyWindow(HWND h) {
  Window* w = find(h);
  // Stops the recursion when the procedure calls DestroyWindow from its own WM_DESTROY.
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  WNDPROC proc = w->proc;
  proc(h, WM_DESTROY, 0, 0);
  proc(h, WM_NCDESTROY, 0, 0);
  Win32State& s = state();
  // Done after the two messages, so timers armed and messages posted by the procedure while it
  // handled them go too.
  std::erase_if(s.timers, [h](const Timer& t) { return t.window == h; });
  std::erase_if(s.queue, [h](const MSG& m) { return m.hwnd == h; });
  w = find(h);  // the procedure may have made windows: the map's nodes stay, but look again
  if (w && w->sdl) SDL_DestroyWindow(w->sdl);
  s.windows.erase(key(h));
  platform::Trace("window", "destroyed hwnd=" + platform::detail::HandleText(h));
  return TRUE;
}

LRESULT DefWindowProc(HWND h, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(h);
  return 0;
}

int GetSystemMetrics(int index) {
  if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
  int w = kFallbackWidth, h = kFallbackHeight;
  SDL_DisplayMode mode;
  // The order of the tests keeps a windowed run from starting SDL just to answer this. A failure
  // at any step leaves 800 x 600.
  if (!windowedRun() && platform::EnsureSdlVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 &&
      mode.h > 0) {
    w = mode.w;
    h = mode.h;
  }
  return index == SM_CXSCREEN ? w : h;
}

HCURSOR SetCursor(HCURSOR cursor) {
  Win32State& s = state();
  HCURSOR previous = s.cursor;
  s.cursor = cursor;
  // The cursor's shape is not used, only whether there is one. Before SDL's video is up the choice
  // is merely remembered.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
  return previous;
}

HICON LoadIcon(HINSTANCE, LPCSTR) { return reinterpret_cast<HICON>(&g_icon); }
HCURSOR LoadCursor(HINSTANCE, LPCSTR) { return reinterpret_cast<HCURSOR>(&g_cursor); }
HGDIOBJ GetStockObject(int object) {
  if (object < 0 || object >= 8) return nullptr;
  return reinterpret_cast<HGDIOBJ>(&g_stock[object]);
}

// ---- the queue

BOOL PeekMessage(MSG* msg, HWND window, UINT lo, UINT hi, UINT removeFlags) {
  Win32State& s = state();
  installSigtermOnce();
  pump();
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  // Posted messages come first, in the order posted; then quit; then at most one due timer. The
  // first that passes both filters is returned, and without PM_REMOVE it stays for the next call.
  for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
    if (!matchesWindow(window, it->hwnd) || !inRange(it->message, lo, hi)) continue;
    if (msg) *msg = *it;
    if (remove) s.queue.erase(it);
    return TRUE;
  }
  // Quit belongs to no window, so a peek that filters by window leaves it pending.
  if (s.quitPosted && window == nullptr && inRange(WM_QUIT, lo, hi)) {
    if (msg) *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, timeGetTime(), {0, 0}};
    if (remove) s.quitPosted = false;
    return TRUE;
  }
  if (inRange(WM_TIMER, lo, hi)) {
    const uint64_t now = platform::NowMicros();
    auto best = s.timers.end();
    for (auto it = s.timers.begin(); it != s.timers.end(); ++it) {
      if (it->dueMicros > now || !matchesWindow(window, it->window)) continue;
      // Picks the earliest due time, then the earliest armed. With now at 50 ms, timers due at 45,
      // 40 (armSeq 5) and 40 (armSeq 2) yield the one with armSeq 2.
      if (best == s.timers.end() || it->dueMicros < best->dueMicros ||
          (it->dueMicros == best->dueMicros && it->armSeq < best->armSeq))
        best = it;
    }
    if (best != s.timers.end()) {
      if (msg)
        *msg = MSG{best->window, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), timeGetTime(), {0, 0}};
      // This removal is what makes timers fire once; the procedure must call SetTimer again to
      // repeat.
      if (remove) s.timers.erase(best);
      return TRUE;
    }
  }
  platform::ClockIdleTick();
  return FALSE;
}

// The handles are ignored: this waits for input, a due timer or the timeout. It takes no message,
// so the caller follows it with PeekMessage.
DWORD MsgWaitForMultipleObjects(DWORD, const HANDLE*, BOOL, DWORD timeoutMs, DWORD) {
  Win32State& s = state();
  if (platform::hooks::VirtualClockOn()) return WAIT_TIMEOUT;
  for (;;) {
    // Work that SDL does not know of must be checked before sleeping, since it would not wake
    // SDL's wait.
    if (!s.queue.empty() || s.quitPosted || !s.injected.empty() || g_termRequested) return WAIT_OBJECT_0;
    const uint64_t now = platform::NowMicros();
    uint64_t timerDue = UINT64_MAX;
    for (const Timer& t : s.timers) {
      if (t.dueMicros <= now) return WAIT_OBJECT_0;
      timerDue = std::min(timerDue, t.dueMicros - now);
    }
    // A timeout in whole milliseconds as asked; a timer's wait rounded up.
    const bool byTimer = timerDue < uint64_t(timeoutMs) * 1000;
    // A timer due in 1500 microseconds with a 10 ms timeout gives (1500 + 999) / 1000 = 2 ms.
    // Rounding down would wake too early.
    const uint64_t ms = byTimer ? (timerDue + 999) / 1000 : timeoutMs;
    if (ms == 0) return WAIT_TIMEOUT;
    const int wait = static_cast<int>(std::min<uint64_t>(ms, 0x7fffffff));
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
      // With a null event SDL leaves the event in its queue, where the next pump finds it.
      if (SDL_WaitEventTimeout(nullptr, wait)) return WAIT_OBJECT_0;
    } else {
      SDL_Delay(static_cast<Uint32>(wait));
    }
    if (!byTimer) return WAIT_TIMEOUT;
    // SDL counts the wait on its own millisecond tick and can wake up to a tick before the
    // timer is due: look again rather than report a timer that is not due yet.
  }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A timer with its own TIMERPROC goes there and bypasses the window procedure; without one it is
  // sent on as an ordinary WM_TIMER.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, timeGetTime());
    return 0;
  }
  Window* w = find(msg->hwnd);
  if (!w) return 0;
  return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is accepted and queued, but DispatchMessage finds no procedure for such a
  // message and returns 0.
  if (window && !find(window)) return FALSE;
  state().queue.push_back(MSG{window, message, wParam, lParam, timeGetTime(), {0, 0}});
  return TRUE;
}

// A second call before the quit is taken replaces the exit code; still only one WM_QUIT results.
void PostQuitMessage(int exitCode) {
  Win32State& s = state();
  s.quitPosted = true;
  s.quitCode = exitCode;
}

// Calls the procedure directly and returns its answer, ahead of anything waiting in the queue.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = find(window);
  if (!w) return 0;
  return w->proc(window, message, wParam, lParam);
}

// ---- timers

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  if (window && !find(window)) return 0;
  Win32State& s = state();
  // armSeq goes up with each arming, so successive calls without an id get different ones: 0x10000
  // for the first arming, 0x10001 for the next.
  if (id == 0) id = 0x10000 + s.armSeq;  // Win32 picks a fresh id when none is given
  std::erase_if(s.timers, [&](const Timer& t) { return t.window == window && t.id == id; });
  // Widened before multiplying: 5,000,000 ms is 5,000,000,000 microseconds, more than 32 bits
  // hold.
  s.timers.push_back(Timer{window, id, platform::NowMicros() + uint64_t(elapseMs) * 1000, s.armSeq++, proc});
  return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto& t = state().timers;
  return std::erase_if(t, [&](const Timer& x) { return x.window == window && x.id == id; }) ? TRUE : FALSE;
}
