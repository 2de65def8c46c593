// The content checker (assetgen --check DIR): verifies generated output against the rules
// the tutor relies on, printing every failed item. Called by the driver and by tests.
#pragma once

#include <filesystem>
#include <ostream>

namespace assetgen {

// Returns the number of failed items (0: all passed). Warnings are printed, not counted.
int CheckContent(const std::filesystem::path& dir, std::ostream& report);

}  // namespace assetgen
