// The trailer of a rewrite in place, and its recovery at the next open. The trailer holds
// the new content whole (a redo): applying it again after a kill during recovery gives the
// same file, and a reader that may not write can take the content from it as it stands.
#include "records/trailer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "records/crc32.h"
#include "records/file_io.h"

namespace records::trailer {
namespace {

constexpr char        TRAILER_MAGIC[8] = {'S', 'R', 'T', 'R', 'A', 'I', 'L', '1'};
constexpr std::size_t FOOTER_BYTES = sizeof(TrailerFooter);
constexpr std::size_t CHECKED_FOOTER = 28;  // the bytes before footerCrc

using FooterBytes = std::array<std::byte, FOOTER_BYTES>;

void Put(std::span<std::byte> out, std::size_t at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
}

uint64_t Get(std::span<const std::byte> in, std::size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(in[at + i]) << (8 * i);
  return v;
}

FooterBytes Encode(const TrailerFooter& f) {
  FooterBytes out{};
  Put(out, 0, f.oldSize, 8);
  Put(out, 8, f.newSize, 8);
  Put(out, 16, f.contentAt, 8);
  Put(out, 24, f.contentCrc, 4);
  Put(out, 28, Crc32(0, std::span(out).first(CHECKED_FOOTER)), 4);
  std::memcpy(out.data() + 32, TRAILER_MAGIC, sizeof TRAILER_MAGIC);
  return out;
}

// Where the footer of a content ending at contentEnd goes: right after it, or at the next
// page when it would span two.
uint64_t FooterAt(uint64_t contentEnd) {
  return contentEnd % PAGE_BYTES + FOOTER_BYTES > PAGE_BYTES ? (contentEnd / PAGE_BYTES + 1) * PAGE_BYTES : contentEnd;
}

// Whether the last bytes of a file of fileSize bytes are a footer: its magic and its
// checksum hold, and it says exactly where it lies. 0, or the errno of a read that failed:
// a failing disc is never taken for a file without a trailer.
int DecodeAt(int fd, uint64_t fileSize, TrailerFooter& f, bool& found) {
  found = false;
  FooterBytes in{};
  if (fileSize < FOOTER_BYTES) return 0;
  if (const int err = io::ReadAllAt(fd, in, fileSize - FOOTER_BYTES, "read trailer footer"); err != 0) return err;
  if (std::memcmp(in.data() + 32, TRAILER_MAGIC, sizeof TRAILER_MAGIC) != 0 ||
      Get(in, 28, 4) != Crc32(0, std::span(in).first(CHECKED_FOOTER)))
    return 0;
  f.oldSize = Get(in, 0, 8);
  f.newSize = Get(in, 8, 8);
  f.contentAt = Get(in, 16, 8);
  f.contentCrc = static_cast<uint32_t>(Get(in, 24, 4));
  found = f.oldSize <= MAX_CONTENT && f.newSize <= MAX_CONTENT && f.contentAt == std::max(f.oldSize, f.newSize) &&
          FooterAt(f.contentAt + f.newSize) + FOOTER_BYTES == fileSize;
  return 0;
}

// Gives the reader what the file stands for: the content of a complete trailer, or the old
// bytes an incomplete one left untouched.
Recovery Pending(int fd, const TrailerFooter& f, bool complete, std::vector<std::byte> content) {
  Recovery result;
  result.pending = true;
  if (!complete) {
    content.assign(static_cast<std::size_t>(f.oldSize), std::byte{0});
    if (io::ReadAllAt(fd, content, 0, "read old bytes") != 0) return {FileError::Io, false, {}};
  }
  result.content = std::move(content);
  return result;
}

}  // namespace

int Write(int fd, std::span<const std::byte> bytes, uint64_t oldSize) {
  if (bytes.size() > MAX_CONTENT || oldSize > MAX_CONTENT) return EFBIG;
  TrailerFooter f;
  f.oldSize = oldSize;
  f.newSize = bytes.size();
  f.contentAt = std::max<uint64_t>(oldSize, bytes.size());
  f.contentCrc = Crc32(0, bytes);
  const FooterBytes footer = Encode(f);
  // The footer is on the disc before any of the content: whatever of the extension a power
  // cut keeps then ends in the footer, whose content fails its checksum and is cut, unless
  // it all arrived. A cut before this sync may keep the new size over zeros, and no more.
  int err = io::WriteAllAt(fd, footer, FooterAt(f.contentAt + f.newSize), "trailer footer");
  if (err == 0) err = io::DataSync(fd, "trailer footer sync");
  if (err == 0) err = io::WriteAllAt(fd, bytes, f.contentAt, "trailer content");
  if (err == 0) err = io::DataSync(fd, "trailer sync");
  // Nothing of the file's own bytes was touched: cutting what lies past them leaves it whole.
  if (err != 0 && io::Cut(fd, oldSize, "drop trailer") == 0) io::DataSync(fd);
  return err;
}

int Finish(int fd, std::span<const std::byte> bytes) {
  int err = io::WriteAllAt(fd, bytes, 0, "recover write");
  if (err == 0) err = io::DataSync(fd);
  if (err == 0) err = io::Cut(fd, bytes.size());
  if (err == 0) err = io::DataSync(fd);
  return err;
}

Recovery Recover(const std::filesystem::path& path, int fd, bool writable) {
  struct stat file{};
  if (::fstat(fd, &file) != 0) return {FileError::Io, false, {}};
  TrailerFooter f;
  bool found = false;
  // A read that fails leaves the file and its trailer as they are, for an open that can read
  // them; neither program takes the torn bytes meanwhile.
  if (DecodeAt(fd, static_cast<uint64_t>(file.st_size), f, found) != 0) return {FileError::Io, false, {}};
  if (!found) return {};
  std::vector<std::byte> content(static_cast<std::size_t>(f.newSize));
  if (io::ReadAllAt(fd, content, f.contentAt, "read trailer content") != 0) return {FileError::Io, false, {}};
  // Only content read whole and failing its checksum is taken for a trailer killed part way.
  const bool complete = Crc32(0, content) == f.contentCrc;

  int out = fd;
  if (!writable) {
    // The lock stays on fd; a second descriptor of the same file finishes the rewrite.
    out = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    struct stat same{};
    if (out >= 0 && (::fstat(out, &same) != 0 || !io::SameFile(same, file))) {
      ::close(out);
      out = -1;
    }
    if (out < 0) return Pending(fd, f, complete, std::move(content));
  }
  int err = 0;
  if (complete) {
    err = Finish(out, content);
  } else {
    // Killed while the trailer was written: the file's own bytes are the old ones.
    err = io::Cut(out, static_cast<std::size_t>(f.oldSize), "drop trailer");
    if (err == 0) err = io::DataSync(out);
  }
  if (out != fd) ::close(out);
  if (err == 0) return {};
  // The trailer stays for the next open; a reader still sees what the file stands for.
  if (!writable) return Pending(fd, f, complete, std::move(content));
  return {io::FromErrno(err), false, {}};
}

}  // namespace records::trailer
