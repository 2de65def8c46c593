// sumroom_bench: starts the tutor's own code path headless at 800 x 600, times the five load
// stages, then renders the room from a viewpoint preset (0 unless --preset) for a number of
// frames and prints the frame times, the process's CPU time per frame (all threads) and the
// peak resident memory, for the gl renderer and then the null one. Every frame is drawn
// unless --reuse.
// Run by hand (README); the tests never run it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/d3d/d3d_hooks.h"
#include "platform/d3d/d3d_layer.h"
#include "platform/win32/windows.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/robot/degree_table.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/shell_globals.h"
#include "sumroom/shell/shutdown.h"
#include "sumroom/shell/state_chain.h"
#include "sumroom/shell/winmain.h"

namespace {

double nowMs() {
  LARGE_INTEGER c{};
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / 1000.0;
}

struct Stats {
  double min = 0, median = 0, p95 = 0;
};

Stats statsOf(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))]; };
  return {v.front(), at(0.5), at(0.95)};
}

void printStats(const char* renderer, const char* what, const std::vector<double>& v) {
  const Stats s = statsOf(v);
  std::printf("%-4s frame %-8s min %7.3f  median %7.3f  p95 %7.3f ms\n", renderer, what, s.min, s.median, s.p95);
}

// User plus system time of every thread of the process so far, in ms.
double cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// The rasterizer threads llvmpipe runs in this process (it names them "llvmpipe-N").
int rasterThreads() {
  int n = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::FILE* f = std::fopen((task.path() / "comm").c_str(), "r");
    if (!f) continue;
    char name[32] = {};
    if (std::fgets(name, sizeof name, f) && !std::strncmp(name, "llvmpipe", 8)) ++n;
    std::fclose(f);
  }
  return n;
}

long peakResidentKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The floor under any room frame: a clear of colour and depth, an empty scene and a flip.
void EmptyFrame() {
  g_d3dDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  if (SUCCEEDED(g_d3dDevice->BeginScene())) g_d3dDevice->EndScene();
  g_primarySurface->Flip(nullptr, DDFLIP_WAIT);
}

// One run in this process with the renderer SUMROOM_RENDERER names; 0 when it went through.
int runOnce(const char* renderer, int frames, bool empty, bool reuse, int preset) {
  BuildDegreeTable();
  TakeBuiltInSettings(g_userSettings);
  SetBoardDepth(g_userSettings.boardDepth);
  SetTestFolder(g_userSettings.testFolder);
  platform::d3d::SetFinishEachFrame(true);  // the rasterizer's work counts in its own frame
  // The frames are all alike: unless asked, each is drawn, to time the drawing itself.
  platform::d3d::SetFrameReuse(reuse);
  if (InitApplication(nullptr, SW_SHOWNORMAL) != 1) {
    std::fprintf(stderr, "sumroom_bench: start-up failed: %s\n", g_errorText ? g_errorText : "(no text)");
    return 1;
  }

  // The load stages, called in the order the loading timers and the state chain call them.
  struct Stage {
    const char* name;
    int (*run)();
  };
  const Stage stages[] = {
      {"stage 1", [] { int r = LoadSceneStage1(); g_stationReady = 1; return r; }},
      {"stage 2", LoadSceneStage2},
      {"stage 3", LoadSceneStage3},
      {"stage 4", LoadSceneStage4},
      {"end of loading screen", [] { return EnterAppState(APP_STATE_LOADING); }},
      {"stage 5 (topic entry)", [] { return FinishIntro(1, TOPIC_ADDITION); }},
  };
  double total = 0;
  for (const Stage& s : stages) {
    const double t0 = nowMs();
    const int r = s.run();
    const double ms = nowMs() - t0;
    total += ms;
    std::printf("%-4s load %-22s %8.1f ms\n", renderer, s.name, ms);
    if (r != 1 || g_errorText) {
      std::fprintf(stderr, "sumroom_bench: %s failed: %s\n", s.name, g_errorText ? g_errorText : "(no text)");
      return 1;
    }
  }
  std::printf("%-4s load %-22s %8.1f ms\n", renderer, "all stages", total);

  g_camera->StartTour(0, 0, 0, 0, 0);
  SetInteractionMode(MODE_OFF);
  std::vector<double> update, render, present, whole;
  update.reserve(frames);
  render.reserve(frames);
  present.reserve(frames);
  whole.reserve(frames);
  const float dt = 1.0f / static_cast<float>(FRAME_RATE_CAP);
  platform::d3d::hooks::ResetCounts();
  const double cpu0 = cpuMs();
  const double wall0 = nowMs();
  for (int i = 0; i < frames; ++i) {
    g_camera->position = g_camera->presetViews[preset].position;
    g_camera->angles = g_camera->presetViews[preset].angles;
    const double t0 = nowMs();
    if (!empty) UpdateRoomScene(dt);
    const double t1 = nowMs();
    const uint64_t p0 = platform::d3d::PresentMicros();
    if (empty) EmptyFrame();
    else RenderRoomScene(dt);
    const double t2 = nowMs();
    const double p = static_cast<double>(platform::d3d::PresentMicros() - p0) / 1000.0;
    update.push_back(t1 - t0);
    render.push_back(t2 - t1 - p);
    present.push_back(p);
    whole.push_back(t2 - t0);
  }
  const double cpu = cpuMs() - cpu0;
  const double wall = nowMs() - wall0;
  if (g_errorText) {
    std::fprintf(stderr, "sumroom_bench: room frames failed: %s\n", g_errorText);
    return 1;
  }
  const auto counts = platform::d3d::hooks::GetCounts();
  std::printf("%-4s per frame: %.1f draws (%.1f outside the view), %.0f vertices, %.2f texture uploads, %.2f buffer "
              "uploads; first frame %.1f ms\n",
              renderer, static_cast<double>(counts.draws) / frames, static_cast<double>(counts.culledDraws) / frames,
              static_cast<double>(counts.vertices) / frames, static_cast<double>(counts.textureUploads) / frames,
              static_cast<double>(counts.bufferUploads) / frames, whole.front());
  std::printf("%-4s surfaces hold %.1f MB of pixels\n", renderer,
              static_cast<double>(platform::d3d::hooks::GetCounts().surfacePixelBytes) / (1024.0 * 1024.0));
  printStats(renderer, "update", update);
  printStats(renderer, "render", render);
  printStats(renderer, "present", present);
  printStats(renderer, "total", whole);
  std::printf("%-4s cpu per frame %.3f ms (%.2f cores busy), %d llvmpipe threads, %llu of %d frames shown again "
              "undrawn, %.1f steps of draws moved nearer the front per frame\n",
              renderer, cpu / frames, wall > 0 ? cpu / wall : 0.0, rasterThreads(),
              static_cast<unsigned long long>(counts.reusedFrames), frames,
              static_cast<double>(counts.movedDraws) / frames);
  if (const char* shot = std::getenv("SUMROOM_BENCH_SCREENSHOT"); shot && *shot)
    platform::d3d::SaveScreenshot(shot);
  ShutdownApplication();
  std::printf("%-4s peak resident memory %ld MB\n", renderer, (peakResidentKb() + 512) / 1024);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // lines reach a pipe even if the run ends abruptly
  int frames = 2000;
  std::string play = SUMROOM_BENCH_PLAY_DIR;
  const char* only = nullptr;  // "gl" or "null": this process runs that renderer alone
  bool empty = false;          // frames of a clear and a flip only, the floor under the room's
  bool reuse = false;          // an unchanged frame is shown again undrawn, as in the tutor
  int preset = 0;              // the viewpoint the frames are drawn from
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--empty")) empty = true;
    else if (!std::strcmp(argv[i], "--reuse")) reuse = true;
    else if (!std::strcmp(argv[i], "--preset") && i + 1 < argc)
      preset = std::clamp(std::atoi(argv[++i]), 0, CAMERA_PRESET_COUNT - 1);
    else if (!std::strcmp(argv[i], "--play") && i + 1 < argc) play = argv[++i];
    else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) only = argv[++i];
    else {
      std::fprintf(stderr, "usage: sumroom_bench [--frames N] [--play DIR] [--renderer gl|null] [--empty] [--reuse] "
                   "[--preset N]\n");
      return 2;
    }
  }
  if (!only) {
    // Each renderer in a fresh process of its own, so the peak memory is that run's.
    int status = 0;
    for (const char* r : {"gl", "null"}) {
      std::fflush(stdout);
      const pid_t child = fork();
      if (child == 0) {
        const std::string n = std::to_string(frames), p = std::to_string(preset);
        std::vector<const char*> args = {argv[0], "--frames", n.c_str(), "--play", play.c_str(), "--renderer", r,
                                         "--preset", p.c_str()};
        if (empty) args.push_back("--empty");
        if (reuse) args.push_back("--reuse");
        args.push_back(nullptr);
        execv("/proc/self/exe", const_cast<char* const*>(args.data()));
        _exit(127);
      }
      int s = 0;
      if (child < 0 || waitpid(child, &s, 0) < 0 || !WIFEXITED(s) || WEXITSTATUS(s) != 0) status = 1;
    }
    return status;
  }

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SUMROOM_WINDOWED", "1", 1);
  setenv("SUMROOM_RENDERER", only, 1);
  unsetenv("SUMROOM_CLOCK_STEP_MS");
  unsetenv("SUMROOM_INPUT_SCRIPT");

  // A scratch folder as the current one (the tutor writes "userdata.dat" there), with the
  // play folder's clips beside it.
  std::error_code ec;
  const auto scratch = std::filesystem::temp_directory_path() / ("sumroom_bench." + std::to_string(getpid()));
  std::filesystem::create_directories(scratch, ec);
  std::filesystem::create_directory_symlink(std::filesystem::absolute(play) / "waveform", scratch / "waveform", ec);
  std::filesystem::current_path(scratch, ec);
  if (ec) {
    std::fprintf(stderr, "sumroom_bench: no scratch folder %s\n", scratch.c_str());
    return 1;
  }
  const int r = runOnce(only, frames, empty, reuse, preset);
  std::filesystem::current_path("/", ec);
  std::filesystem::remove_all(scratch, ec);
  return r;
}
