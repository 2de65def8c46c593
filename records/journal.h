// The journal of a rewrite in place: the complete new content, kept beside the file and
// synced before the file is touched, so that the next open by either program finishes a
// rewrite that was killed part way. Internal to records/ (LockedFile uses it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/file_io.h"

namespace records::journal {

// The content a journal may hold; what a rewrite writes in place is far smaller, and a
// recovery allocates no more than this whatever a journal's header says.
constexpr std::size_t MAX_CONTENT = 16u << 20;

// 48 bytes, little-endian, followed by newSize bytes of the file's new content.
struct JournalHeader {
  char     magic[8] = {};     // JOURNAL_MAGIC
  uint64_t device   = 0;      // the file it belongs to: st_dev, st_ino
  uint64_t inode    = 0;
  uint64_t oldSize  = 0;      // the file's size before the rewrite
  uint64_t newSize  = 0;      // the content's length
  uint32_t checksum = 0;      // CRC-32 of the 40 bytes before it and of the content
  uint32_t reserved = 0;
};
static_assert(sizeof(JournalHeader) == 48);

// ".<target name>.journal": hidden, one fixed name per file, unlike a rewrite's temporary.
std::string Name(std::string_view targetName);

// Writes bytes as the journal of the file open as fd (whose size is oldSize), with the
// file's group and mode, and syncs it and its folder. 0, or the errno of the failing step
// (nothing is left behind then).
int Write(const io::Target& target, int fd, std::span<const std::byte> bytes, uint64_t oldSize);
// Removes the journal once the file holds its content, and syncs the folder.
void Remove(const io::Target& target);

// What an open does with the journal it finds beside the file it locked (fd, open for
// writing when writable): a complete journal of this file is written into it and removed;
// an incomplete one, or one of another file, is removed. Where the file cannot be written
// (opened for reading by a user who may only read it), the journal stays and its content
// is returned for the reader instead (pending). error is set when the file must not be read.
struct Recovery {
  FileError              error = FileError::None;
  bool                   pending = false;
  std::vector<std::byte> content;
};
Recovery Recover(const io::Target& target, const std::filesystem::path& path, int fd, bool writable);

}  // namespace records::journal
