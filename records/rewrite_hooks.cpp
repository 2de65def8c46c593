// The rewrite's step observer: empty outside tests, so announcing a step costs one test.
#include "records/rewrite_hooks.h"

namespace records::hooks {
namespace {
std::function<int(const RewriteStep&)>& Observer() {
  static std::function<int(const RewriteStep&)> observer;
  return observer;
}
}  // namespace

void SetStepObserver(std::function<int(const RewriteStep&)> observer) { Observer() = std::move(observer); }

int AnnounceStep(const RewriteStep& step) { return Observer() ? Observer()(step) : 0; }

}  // namespace records::hooks
