#include "records/testing/rewrite_seam.h"

#include "records/rewrite_hooks.h"

namespace records::seam {

void OnRewriteStep(std::function<void(const RewriteStep&)> observer) { hooks::SetStepObserver(std::move(observer)); }

}  // namespace records::seam
