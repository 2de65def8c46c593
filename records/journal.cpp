// The journal of a rewrite in place, and its recovery at the next open. The journal holds
// the new content whole (a redo): applying it again after a kill during recovery gives the
// same file, and a reader that may not write can take the content from it as it stands.
#include "records/journal.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace records::journal {
namespace {

constexpr char JOURNAL_MAGIC[8] = {'S', 'R', 'J', 'R', 'N', 'L', '0', '1'};
constexpr std::size_t HEADER_SIZE = sizeof(JournalHeader);
constexpr std::size_t CHECKED_HEADER = 40;  // the bytes before the checksum

constexpr std::array<uint32_t, 256> CRC_TABLE = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

uint32_t Crc32(uint32_t crc, std::span<const std::byte> bytes) {
  crc = ~crc;
  for (const std::byte b : bytes) crc = CRC_TABLE[(crc ^ static_cast<uint32_t>(b)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void Put(std::span<std::byte> out, std::size_t at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
}

uint64_t Get(std::span<const std::byte> in, std::size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(in[at + i]) << (8 * i);
  return v;
}

std::array<std::byte, HEADER_SIZE> EncodeHeader(const JournalHeader& h) {
  std::array<std::byte, HEADER_SIZE> out{};
  std::memcpy(out.data(), h.magic, sizeof h.magic);
  Put(out, 8, h.device, 8);
  Put(out, 16, h.inode, 8);
  Put(out, 24, h.oldSize, 8);
  Put(out, 32, h.newSize, 8);
  Put(out, 40, h.checksum, 4);
  Put(out, 44, h.reserved, 4);
  return out;
}

JournalHeader DecodeHeader(std::span<const std::byte> in) {
  JournalHeader h;
  std::memcpy(h.magic, in.data(), sizeof h.magic);
  h.device = Get(in, 8, 8);
  h.inode = Get(in, 16, 8);
  h.oldSize = Get(in, 24, 8);
  h.newSize = Get(in, 32, 8);
  h.checksum = static_cast<uint32_t>(Get(in, 40, 4));
  h.reserved = static_cast<uint32_t>(Get(in, 44, 4));
  return h;
}

// The folder as a handle that needs no read permission on it, only search.
int OpenFolder(const io::Target& target) {
  return ::open(target.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Removes name only while it still is the file open as fd.
void RemoveIfSame(int dir, const std::string& name, int fd) {
  struct stat held{}, named{};
  if (::fstat(fd, &held) == 0 && ::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      io::SameFile(held, named))
    ::unlinkat(dir, name.c_str(), 0);
}

// The journal open as fd read whole when it is complete: its header and content.
bool ReadComplete(int fd, JournalHeader& header, std::vector<std::byte>& content) {
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < static_cast<off_t>(HEADER_SIZE) ||
      static_cast<uint64_t>(st.st_size) - HEADER_SIZE > MAX_CONTENT)
    return false;
  std::vector<std::byte> all(static_cast<std::size_t>(st.st_size));
  if (!io::ReadAllAt(fd, all)) return false;
  header = DecodeHeader(all);
  if (std::memcmp(header.magic, JOURNAL_MAGIC, sizeof JOURNAL_MAGIC) != 0 || header.newSize != all.size() - HEADER_SIZE)
    return false;
  const std::span<const std::byte> body = std::span(all).subspan(HEADER_SIZE);
  if (Crc32(Crc32(0, std::span(all).first(CHECKED_HEADER)), body) != header.checksum) return false;
  content.assign(body.begin(), body.end());
  return true;
}

}  // namespace

std::string Name(std::string_view targetName) { return std::string(".").append(targetName).append(".journal"); }

int Write(const io::Target& target, int fd, std::span<const std::byte> bytes, uint64_t oldSize) {
  if (bytes.size() > MAX_CONTENT) return EFBIG;
  struct stat file{};
  if (::fstat(fd, &file) != 0) return errno;
  const int dir = OpenFolder(target);
  if (dir < 0) return errno;
  const std::string name = Name(target.name);
  // Under the file's lock no other rewrite writes a journal of it: one already there is
  // left over (and was not of this file, or the open would have taken it).
  int jfd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (jfd < 0 && errno == EEXIST && ::unlinkat(dir, name.c_str(), 0) == 0)
    jfd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (jfd < 0) {
    const int err = errno;
    ::close(dir);
    return err;
  }
  // Whoever may read and write the file may read the journal; where the writer cannot give
  // it the file's group, it keeps its own.
  if (::fchown(jfd, static_cast<uid_t>(-1), file.st_gid) == 0 || file.st_gid == ::getegid())
    ::fchmod(jfd, file.st_mode & 0666);

  JournalHeader header;
  std::memcpy(header.magic, JOURNAL_MAGIC, sizeof JOURNAL_MAGIC);
  header.device = file.st_dev;
  header.inode = file.st_ino;
  header.oldSize = oldSize;
  header.newSize = bytes.size();
  auto head = EncodeHeader(header);
  header.checksum = Crc32(Crc32(0, std::span(head).first(CHECKED_HEADER)), bytes);
  head = EncodeHeader(header);
  std::vector<std::byte> all(head.begin(), head.end());
  all.insert(all.end(), bytes.begin(), bytes.end());

  int err = io::WriteAllAt(jfd, all, 0, "journal write");
  if (err == 0) err = io::DataSync(jfd, "journal sync");
  if (err != 0) RemoveIfSame(dir, name, jfd);
  ::close(jfd);
  ::close(dir);
  if (err == 0) io::SyncFolder(target.folder);  // the journal's name is on disc before the file changes
  return err;
}

void Remove(const io::Target& target) {
  const int dir = OpenFolder(target);
  if (dir < 0) return;
  io::Step("remove journal", dir);
  ::unlinkat(dir, Name(target.name).c_str(), 0);
  ::close(dir);
  io::SyncFolder(target.folder);
}

Recovery Recover(const io::Target& target, const std::filesystem::path& path, int fd, bool writable) {
  const int dir = OpenFolder(target);
  if (dir < 0) return {};
  const std::string name = Name(target.name);
  const int jfd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (jfd < 0) {
    const int err = errno;
    if (err == ELOOP) ::unlinkat(dir, name.c_str(), 0);  // a link under the journal's name is no journal
    ::close(dir);
    // A journal we may not read may describe a file written part way: it is not read.
    Recovery result;
    if (err != ENOENT && err != ELOOP) result.error = io::FromErrno(err);
    return result;
  }
  JournalHeader header;
  std::vector<std::byte> content;
  const bool complete = ReadComplete(jfd, header, content);
  struct stat file{};
  const bool ours = complete && ::fstat(fd, &file) == 0 && header.device == static_cast<uint64_t>(file.st_dev) &&
                    header.inode == static_cast<uint64_t>(file.st_ino) &&
                    static_cast<uint64_t>(file.st_size) <= std::max(header.oldSize, header.newSize);
  if (!ours) {
    // Killed while the journal was written (the file is not touched before it is whole),
    // or left beside a file that has since been replaced: nothing to finish.
    RemoveIfSame(dir, name, jfd);
    ::close(jfd);
    ::close(dir);
    return {};
  }

  int out = fd;
  if (!writable) {
    // The lock stays on fd; a second descriptor of the same file writes the content.
    out = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    struct stat same{};
    if (out >= 0 && (::fstat(out, &same) != 0 || !io::SameFile(same, file))) {
      ::close(out);
      out = -1;
    }
  }
  Recovery result;
  if (out < 0) {
    result.pending = true;
    result.content = std::move(content);
  } else {
    int err = io::WriteAllAt(out, content, 0, "recover write");
    if (err == 0) err = io::DataSync(out);
    if (err == 0 && static_cast<uint64_t>(file.st_size) > content.size()) err = io::Cut(out, content.size());
    if (err == 0) err = io::DataSync(out);
    if (err == 0) {
      io::Step("remove journal", dir);
      RemoveIfSame(dir, name, jfd);
    }
    if (out != fd) ::close(out);
    result.error = io::FromErrno(err);  // a failed recovery keeps the journal for the next open
  }
  ::close(jfd);
  ::close(dir);
  if (result.error == FileError::None && !result.pending) io::SyncFolder(target.folder);
  return result;
}

}  // namespace records::journal
