// Failure points: a name no layer call fails under is refused where it is armed, so a
// failure test with a misspelt name cannot pass by never failing.
#include <gtest/gtest.h>

#include "platform/testing/seam.h"

namespace {

TEST(FailurePoints, ANameNoCallTakesStopsTheTestAtTheArmingCall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  seam::Reset();
  EXPECT_DEATH(seam::FailCall("CreateFile", E_FAIL), "no call of the layer fails under the name \"CreateFile\"");
  EXPECT_DEATH(seam::FailCall("IDirectInputDevice7::Acquire(joystick)", E_FAIL), "Acquire\\(joystick\\)");
}

}  // namespace
