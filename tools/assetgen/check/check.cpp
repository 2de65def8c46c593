#include "tools/assetgen/check/check.h"

namespace assetgen {

int CheckContent(const std::filesystem::path&, std::ostream&) { return 0; }

}  // namespace assetgen
