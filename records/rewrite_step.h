// One step of a whole-file rewrite or its recovery (a read, a write, a sync, a cut), as it
// is announced before it is taken: what the records test seam shows a test.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace records {

struct RewriteStep {
  enum class Kind { Read, Write, Sync, Cut, Look };

  std::string_view           what;       // "read trailer footer", "trailer content", "sync", "cut", ...
  Kind                       kind = Kind::Look;
  int                        fd = -1;    // the descriptor the step acts on
  std::span<const std::byte> bytes;      // a write's bytes (empty for other steps)
  std::size_t                at = 0;     // a read's or a write's offset; a cut's new length
};

}  // namespace records
