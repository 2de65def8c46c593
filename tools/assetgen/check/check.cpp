#include "tools/assetgen/check/check.h"

#include "tools/assetgen/check/check_report.h"

namespace assetgen {

int CheckContent(const std::filesystem::path& dir, std::ostream& out) {
  check::Report r(out);
  // Every area runs, so that one run lists every failure.
  check::CheckModels(dir, r);
  check::CheckBitmaps(dir, r);
  check::CheckClips(dir, r);
  check::CheckTests(dir, r);
  check::CheckHelp(dir, r);
  check::CheckManifest(dir, r);
  return r.failed();
}

}  // namespace assetgen
