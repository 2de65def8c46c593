// The rewrite's step observer: empty outside tests, so announcing a step costs one test.
#include "records/rewrite_hooks.h"

namespace records::hooks {
namespace {
std::function<void(const RewriteStep&)>& Observer() {
  static std::function<void(const RewriteStep&)> observer;
  return observer;
}
}  // namespace

void SetStepObserver(std::function<void(const RewriteStep&)> observer) { Observer() = std::move(observer); }

void AnnounceStep(const RewriteStep& step) {
  if (Observer()) Observer()(step);
}

}  // namespace records::hooks
