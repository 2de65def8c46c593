// The rewrite's switch for the records test seam (records/testing/) only.
#pragma once

#include <functional>

#include "records/rewrite_step.h"

namespace records::hooks {

// Called before every step of a rewrite or a recovery, and before a creating open looks
// again at the name, while set (empty function: none). It returns the errno the step is
// to fail with as the system call would, or 0 for the step to be taken.
void SetStepObserver(std::function<int(const RewriteStep&)> observer);
// What the rewrite calls before each step: 0, or the errno to fail it with.
int AnnounceStep(const RewriteStep& step);

}  // namespace records::hooks
