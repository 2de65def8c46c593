// SDL events and the input script into the hub (see input_sources.h).
#include "platform/input/input_sources.h"

#include "platform/input/input_hub.h"

namespace platform::input {

void EnsureSdlListener() {}
void PumpScriptEvents() {}

}  // namespace platform::input
