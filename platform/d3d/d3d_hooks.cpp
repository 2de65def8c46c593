// The simulated card, the renderer choice, call counts, the back-buffer read and the
// screenshot writer (see d3d_hooks.h, d3d_layer.h).
#include "platform/d3d/d3d_hooks.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/d3d/d3d_internal.h"
#include "platform/d3d/d3d_layer.h"
#include "platform/input/input_script.h"
#include "platform/win32/layer.h"

namespace platform::d3d {
namespace {

struct HookState {
  hooks::Card card;
  std::optional<hooks::RendererKind> renderer;
  SDL_Window* fallbackWindow = nullptr;
  hooks::Counts counts;
  DisplayContext* active = nullptr;
};
HookState& state() {
  static HookState s;
  return s;
}

}  // namespace

std::optional<HRESULT> Fault(std::string_view operation) { return platform::TakeFault(operation); }
hooks::Counts& MutableCounts() { return state().counts; }

DisplayContext* ActiveContext() { return state().active; }
void SetActiveContext(DisplayContext* context) { state().active = context; }

bool SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!hooks::ReadBackBuffer(rgba, width, height)) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The back buffer is opaque: drop alpha so viewers show what the screen shows.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    rgb[i * 3 + 0] = rgba[i * 4 + 0];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr)) {
    platform::Trace("screenshot", "failed " + path);
    return false;
  }
  platform::Trace("screenshot", path);
  return true;
}

namespace hooks {

const Card& CurrentCard() { return state().card; }
void SetCard(const Card& card) { state().card = card; }
void ResetCard() { state().card = Card{}; }

void SetRenderer(std::optional<RendererKind> kind) { state().renderer = kind; }

RendererKind ActiveRenderer() {
  if (state().renderer) return *state().renderer;
  const char* env = std::getenv("SUMROOM_RENDERER");
  return env && std::strcmp(env, "null") == 0 ? RendererKind::Null : RendererKind::Gl;
}

void SetFallbackWindow(SDL_Window* window) { state().fallbackWindow = window; }
SDL_Window* FallbackWindow() { return state().fallbackWindow; }

Counts GetCounts() { return state().counts; }

void ResetCounts() {
  Counts& c = state().counts;
  // Live objects are facts about now, not counts since a moment.
  Counts fresh;
  fresh.liveSurfaces = c.liveSurfaces;
  fresh.liveGlTextures = c.liveGlTextures;
  fresh.surfacePixelBytes = c.surfacePixelBytes;
  c = fresh;
}

bool ReadBackBuffer(std::vector<uint8_t>& rgba, int& width, int& height) {
  DisplayContext* context = ActiveContext();
  if (!context || !context->renderer) return false;
  return context->renderer->ReadBack(rgba, width, height);
}

}  // namespace hooks
}  // namespace platform::d3d

namespace platform::d3d {

void TakeScreenshotsDue() {
  for (const platform::ScriptEvent& e : platform::TakeDueScriptEvents(platform::ScriptKind::Screenshot)) {
    const char* dir = std::getenv("SUMROOM_SCREENSHOT_DIR");
    std::string folder = dir && *dir ? std::string(dir) : std::string(".");
    // A named folder that does not exist yet is made, as a user asking for shots there expects.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string path = folder + "/" + e.file;
    if (!SaveScreenshot(path)) platform::Trace("screenshot", "not written " + path);
  }
}

}  // namespace platform::d3d
