// SDL's ALSA driver loads libasound at run time. Loading the same library here first and
// handing it a silent error handler keeps its messages off stderr; the handle is never
// closed, so the handler stays in place for SDL's copy, which is this one.
#include "platform/sound/alsa_quiet.h"

#include <dlfcn.h>

namespace platform::sound {
namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void silentHandler(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaErrors() {
  static bool done = false;
  if (done) return;
  done = true;
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(silentHandler);
}

}  // namespace platform::sound
