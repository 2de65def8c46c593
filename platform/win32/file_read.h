// Small outside files read whole by the layer: bitmaps a texture name falls back to and .x
// models. Each caller bounds the read by what such a file can hold, so a huge or sparse
// file is refused at once instead of being read into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class FileRead { Ok, Missing, TooLong, Unreadable };

// Reads the regular file at path (a resolved path) whole into out when it holds at most
// maxBytes. Never blocks (a FIFO or device is Unreadable) and never allocates more than
// maxBytes + 1, whatever size the file claims or grows to while it is read.
FileRead ReadBoundedFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);

}  // namespace platform
