// The records test seam: tests watch, or stop, a rewrite at each of its steps (a write,
// a sync, a cut, the journal's removal). Linked by tests only.
#pragma once

#include <functional>

#include "records/rewrite_step.h"

namespace records::seam {

// observer runs before every step of a rewrite or of the recovery of a journal, and before
// a creating open looks again at a name it found no file under, in this process, until
// cleared with an empty function. A test that ends the process from it (_exit in a forked
// child) leaves the files as a kill at that step would.
void OnRewriteStep(std::function<void(const RewriteStep&)> observer);

}  // namespace records::seam
