// The names of every call of the layer that a test can make fail (seam::FailCall): each
// layer area checks its calls with TakeFault under one of these names. Arming is refused
// for any other name, so that a misspelt failure point cannot go unnoticed.
#pragma once

#include <string_view>

namespace platform {

// True when some call of the layer takes faults under this name.
bool IsFailurePoint(std::string_view operation);

}  // namespace platform
