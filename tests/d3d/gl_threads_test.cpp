// The llvmpipe thread count the gl renderer asks for: a few threads whatever the cores,
// and the user's own LP_NUM_THREADS left alone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/d3d/d3d_layer.h"

namespace {

TEST(GlThreads, AFewThreadsFromTheCores) {
  const struct {
    unsigned cores;
    int threads;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 3}, {8, 4}, {15, 4}, {64, 4}};
  for (const auto& c : cases) EXPECT_EQ(platform::d3d::RasterThreadsFor(c.cores), c.threads) << c.cores << " cores";
}

// Set before main in this process, which links the renderer, before any driver reads it.
TEST(GlThreads, TheCountIsInTheEnvironmentFromTheStart) {
  const char* set = std::getenv("LP_NUM_THREADS");
  ASSERT_NE(set, nullptr);
  EXPECT_GE(std::atoi(set), 0);
}

}  // namespace
