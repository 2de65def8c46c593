// The records test seam: tests watch, stop or fail a rewrite or a recovery at each of its
// steps (a read, a write, a sync, a cut). Linked by tests only.
#pragma once

#include <functional>

#include "records/rewrite_step.h"

namespace records::seam {

// observer runs before every step of a rewrite or of the recovery of a trailer, and before
// a creating open looks again at a name it found no file under, in this process, until
// cleared with an empty function. A test that ends the process from it (_exit in a forked
// child) leaves the files as a kill at that step would.
void OnRewriteStep(std::function<void(const RewriteStep&)> observer);
// As OnRewriteStep, and the step fails with the errno failWith returns (0: it is taken),
// as the system call would have failed: a full disc, an I/O error, a read of a failing disc.
void FailRewriteSteps(std::function<int(const RewriteStep&)> failWith);

}  // namespace records::seam
