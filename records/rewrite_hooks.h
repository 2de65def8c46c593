// The rewrite's switch for the records test seam (records/testing/) only.
#pragma once

#include <functional>

#include "records/rewrite_step.h"

namespace records::hooks {

// Called before every step of a rewrite or a recovery, and before a creating open looks
// again at the name, while set (empty function: none).
void SetStepObserver(std::function<void(const RewriteStep&)> observer);
// What the rewrite calls before each step.
void AnnounceStep(const RewriteStep& step);

}  // namespace records::hooks
