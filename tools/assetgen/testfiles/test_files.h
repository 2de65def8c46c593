// The test files of the topic Addition: play/tests1..tests3 each with test3001..test3009.dat
// (a 44-byte header and 1112-byte questions), and the empty folders tests4..tests6.
// Called by the driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

bool GenerateTestFiles(const std::filesystem::path& outDir, std::string& error);

// One test file's bytes from a data/test_table.h row (folder 1..3, test 1..9); false with a
// message for a question the table spells wrongly.
bool BuildTestFile(int folder, int test, std::vector<uint8_t>& out, std::string& error);

}  // namespace assetgen
