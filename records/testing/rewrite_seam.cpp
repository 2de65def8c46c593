/*
 * Puts a test's callback into the rewrite's single observer slot, so each function replaces what
 * the other set; only FailRewriteSteps can fail a step.
 */
#include "records/testing/rewrite_seam.h"

#include "records/rewrite_hooks.h"

namespace records::seam {

void OnRewriteStep(std::function<void(const RewriteStep&)> observer) {
  if (!observer) return hooks::SetStepObserver({});
  hooks::SetStepObserver([observer = std::move(observer)](const RewriteStep& step) {
    observer(step);
    return 0;
  });
}

void FailRewriteSteps(std::function<int(const RewriteStep&)> failWith) { hooks::SetStepObserver(std::move(failWith)); }

}  // namespace records::seam
