// The trailer of a rewrite in place: the file's complete new content, written past its old
// end and synced before any of its own bytes change, so that the next open by either
// program finishes a rewrite killed or failed part way; the cut that ends the rewrite
// removes it. Being in the file, only a user who may write the file can make one, and every
// name of the file sees it. Internal to records/ (LockedFile uses it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "records/results_file.h"

namespace records::trailer {

// The most a trailer holds, and the longest file one is made for: what a rewrite in place
// writes is far smaller, and a recovery allocates no more than this whatever a footer says.
constexpr std::size_t MAX_CONTENT = 16u << 20;
// A kill can cut a write short only between pages: a footer within one is whole or absent.
constexpr std::size_t PAGE_BYTES = 4096;

// The last 40 bytes of the file while a rewrite is under way, little-endian. The content
// lies at contentAt (past both the old end and the new, so that the rewrite's own writes
// never reach it); the footer follows it, moved to the next page when it would span two.
struct TrailerFooter {
  uint64_t oldSize    = 0;   // the file's size before the rewrite
  uint64_t newSize    = 0;   // the content's length
  uint64_t contentAt  = 0;   // max(oldSize, newSize)
  uint32_t contentCrc = 0;   // CRC-32 of the content
  uint32_t footerCrc  = 0;   // CRC-32 of the 28 bytes before it
  char     magic[8]   = {};  // TRAILER_MAGIC
};
static_assert(sizeof(TrailerFooter) == 40);

// Writes bytes as the trailer of the file open as fd, which is oldSize bytes long, and
// syncs it: the footer first, synced before the content, so that a trailer killed or cut
// off by a power cut part way is known by it and dropped.
// 0, or the errno of the failing step; the file is then cut back to oldSize (EFBIG, with
// nothing written, for a content or a file longer than MAX_CONTENT).
int Write(int fd, std::span<const std::byte> bytes, uint64_t oldSize);

// Writes bytes over the file from its start, cuts it to their length (which removes a
// trailer past them) and syncs it: what finishes a rewrite. 0, or the errno of the failing step.
int Finish(int fd, std::span<const std::byte> bytes);

// What an open does with the trailer of the file it locked (fd, open for writing when
// writable; else a second descriptor of path is tried): a complete trailer is written into
// the file, which is then cut to the content's length; an incomplete one (the file's own
// bytes were not yet touched) is cut off. Where the file cannot be written (a user who may
// only read it), the file is left as it is and the content it stands for (the trailer's,
// or the old bytes before an incomplete one) is returned for the reader instead (pending).
// error is set when the file must not be read: a writer whose recovery failed, or any open
// whose read of the footer or the content failed (Io; the file is then left as it is).
struct Recovery {
  FileError              error = FileError::None;
  bool                   pending = false;
  std::vector<std::byte> content;
};
Recovery Recover(const std::filesystem::path& path, int fd, bool writable);

}  // namespace records::trailer
