// One step of a whole-file rewrite (a write, a sync, a cut), as the rewrite
// announces it before taking it: what the records test seam shows a test.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace records {

struct RewriteStep {
  std::string_view           what;       // "trailer content", "write records", "sync", "cut", ...
  int                        fd = -1;    // the descriptor the step acts on
  std::span<const std::byte> bytes;      // a write's bytes (empty for other steps)
  std::size_t                at = 0;     // a write's offset
};

}  // namespace records
