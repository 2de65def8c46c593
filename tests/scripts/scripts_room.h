// The scripts' and lessons' in-process room: the tutor in its room (tests/support/tutor_room.h)
// under the names their tests use.
#pragma once

#include "tests/support/tutor_room.h"

namespace scriptstest {

using roomtest::FRAME_MS;
class ScriptsInRoom : public roomtest::TutorInRoom {};

}  // namespace scriptstest
