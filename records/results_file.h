// The records of "results.dat", shared by the tutor (which appends) and the viewer (which
// reads the file whole and rewrites it whole): the stored layouts, their little-endian
// encoding, and the exclusive lock both programs take on the open file.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t RESULTS_MAX_RECORDS  = 1281;   // record slots the viewer holds
constexpr int32_t RESULTS_TUTOR_LIMIT  = 1280;   // the tutor never counts past this
constexpr int32_t RESULT_RECORD_MARKER = 58473;  // 0xE469, written by the tutor
constexpr int     RESULTS_NAME_SLOTS   = 33;     // slot 0 all users, 1..32 the pupils
constexpr int     RESULTS_NAME_BYTES   = 28;     // NUL-terminated within these bytes

// 932 bytes at the start of the file.
struct ResultsHeader {
  int32_t recordCount = 0;
  int32_t reserved    = 0;
  char    userNames[RESULTS_NAME_SLOTS][RESULTS_NAME_BYTES] = {};
};
static_assert(sizeof(ResultsHeader) == 932);

// 40 bytes each, recordCount of them after the header.
struct ResultRecord {
  int32_t marker       = 0;  // 0 ends the list
  int32_t testTime     = 0;  // C calendar time, seconds
  int32_t userSlot     = 0;  // 0..32, index into userNames
  int32_t topic        = 0;  // 0..8
  int32_t testNumber   = 0;
  int32_t score        = 0;
  int32_t total        = 0;
  int32_t folder       = 0;  // 0..5 = "Tests1".."Tests6"
  int32_t answerOption = 0;  // 0 automatic, 1 manual
  int32_t reserved     = 0;
};
static_assert(sizeof(ResultRecord) == 40);

namespace records {

constexpr std::size_t HEADER_BYTES = sizeof(ResultsHeader);
constexpr std::size_t RECORD_BYTES = sizeof(ResultRecord);
// The longest file worth reading: the header and every slot the viewer holds, plus one (a
// record whose count never followed). A longer file is no results file either program made.
constexpr std::size_t RESULTS_MAX_FILE_BYTES = HEADER_BYTES + (RESULTS_MAX_RECORDS + 1) * RECORD_BYTES;

// Little-endian encoding, independent of the host's byte order.
std::array<std::byte, HEADER_BYTES> EncodeHeader(const ResultsHeader& header);
std::array<std::byte, RECORD_BYTES> EncodeRecord(const ResultRecord& record);
// A short input decodes as if the missing bytes were zero; longer input is ignored past the size.
ResultsHeader DecodeHeader(std::span<const std::byte> bytes);
ResultRecord  DecodeRecord(std::span<const std::byte> bytes);

// The whole file: header, then recordCount records (count taken from the header).
std::vector<std::byte> EncodeFile(const ResultsHeader& header, std::span<const ResultRecord> recs);

// Copies text (cut to 27 characters) into a name slot, NUL-padded.
void SetUserName(ResultsHeader& header, int slot, std::string_view text);

// The names a new file's slots get: slot 0 as the program that makes the file calls all
// users, slots 1..32 "Free Slot No <k>".
constexpr std::string_view TUTOR_ALL_USERS_NAME  = "View All Records";
constexpr std::string_view VIEWER_ALL_USERS_NAME = "View All Users";
std::string FreeSlotName(int slot);

enum class FileError {
  None,
  NotFound,    // no file of that name
  Locked,      // another program holds the lock (the tutor, another viewer)
  Permission,  // the system refused access
  NotRegular,  // a FIFO, a device, a folder, a link to nothing: never read, written or replaced
  Io,          // any other failure of a system call
  TooLarge,    // longer than a results file can be: never read into memory, never rewritten
  DiscFull,    // no room for the write (or the user's quota is used up)
};

// A short text for a message: "in use by another program", ...
std::string_view DescribeError(FileError error);

// How long an open waits for a lock another program holds: up to attempts tries, step apart.
// The default tries once.
struct LockWait {
  int                       attempts = 1;
  std::chrono::milliseconds step{0};
};

// The name a rewrite's temporary file takes beside the target: ".<target name>.tmp-XXXXXX",
// hidden and unlike any name a person gives a copy, so that a clean-up can tell its own.
std::string TemporaryPrefix(std::string_view targetName);

// An open file holding flock(LOCK_EX | LOCK_NB): the lock the tutor's exclusive open takes,
// so neither program can read the file while the other writes it. Closed on destruction.
class LockedFile {
 public:
  enum class Access { Read, ReadWrite };

  LockedFile() = default;
  LockedFile(LockedFile&& other) noexcept;
  LockedFile& operator=(LockedFile&& other) noexcept;
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile();

  // Opens an existing file and locks it; checks after locking that the path still names
  // the locked file (a rewrite may have renamed a new one over it) and reopens if not.
  // A name that is not a regular file is refused (NotRegular). A lock held elsewhere is
  // tried again as wait says; the open never blocks longer. Under the lock, the trailer of
  // a rewrite in place that was killed or failed part way is finished (a complete one,
  // written into the file, also for Access::Read through a second descriptor) or cut off
  // (an incomplete one, before which the file is still the old one); a reader that may not
  // write the file reads the content the file stands for instead. A writer whose recovery
  // fails is refused the open. Nothing beside the file is looked at.
  static FileError Open(const std::filesystem::path& path, Access access, LockedFile& out, LockWait wait = {});
  // As Open for reading and writing, but a missing file is not made yet: until the first
  // Rewrite creates it whole, the file reads as empty and no lock is held. So a write that
  // fails leaves no empty file behind. A symbolic link to nothing is refused (NotRegular):
  // the link is not followed to create a file, and it is no file another program holds.
  // A file another program makes meanwhile is opened as Open opens it (Locked should the
  // name keep changing).
  static FileError OpenOrCreate(const std::filesystem::path& path, LockedFile& out, LockWait wait = {});

  bool IsOpen() const { return fd_ >= 0 || create_; }
  const std::filesystem::path& Path() const { return path_; }

  // Reads up to bytes.size() bytes from the current position, retrying short reads until
  // the end of the file; returns the number read, or -1 on failure.
  long Read(std::span<std::byte> bytes);
  // The file's size in bytes, or -1.
  long Size() const;

  // Replaces the whole content while this lock is held. Normally by a temporary file in the
  // same folder (TemporaryPrefix) given the old file's owner, group and mode, flushed,
  // locked and renamed over the path; the lock then moves to the new file. A file with an
  // ACL or other extended attributes, or with a second hard link, is written in place, so
  // that it stays the same file; so is one where the folder takes no new file, or the owner
  // or mode cannot be given to the new one. In place, a change that moves records (more
  // than an append or one overwritten stretch, or a cut) first writes and syncs the new
  // content as a trailer past the file's end (records/trailer.h), then the file, then cuts
  // the file to its new length, which removes the trailer: a failure part way is finished
  // once more at once from the new content (None when that write and its sync succeed);
  // else, as after a kill, by the next open, and this handle is closed. Where the
  // trailer does not fit (DiscFull), the rewrite is refused before the file is touched. An
  // append or one overwritten stretch that fails is put back: the old bytes are written and
  // synced, and only then is what was added past them cut off; should the restore fail,
  // nothing is cut, and the bytes past the count are ones neither program reads.
  // A file OpenOrCreate found missing is created by linking a complete temporary to the
  // name; when another program made the name meanwhile, nothing is written (Locked).
  // Leftover temporaries of this file that a killed rewrite or creation left (ours,
  // unlocked, of the exact name) are removed first.
  FileError Rewrite(std::span<const std::byte> bytes);
  // As Rewrite, for a text file a person reads (the export), which never holds a trailer:
  // in place it is cut to nothing and written whole, so that a kill at any moment leaves
  // the old text, or the new one whole or cut short.
  FileError RewriteText(std::span<const std::byte> bytes);
  // Cuts off what lies past content, the header and the records its count covers as
  // ReadCounted read them from this file, and syncs: what a power cut or an undone append
  // left there holds nothing either program takes, and a rewrite in place of those records
  // then needs no room past them (a full disc). Nothing is cut unless content is exactly
  // that, and the file longer (None). The error of a cut or sync that fails; the rewrite
  // may still go on, the bytes past the count left to it as before.
  FileError CutUncounted(std::span<const std::byte> content);

  void Close();

 private:
  FileError Create(std::span<const std::byte> bytes);
  FileError RewriteAs(std::span<const std::byte> bytes, bool text);
  FileError RewriteInPlace(std::span<const std::byte> bytes);
  FileError RewriteTextInPlace(std::span<const std::byte> bytes);
  // The trailer, then bytes [body, end) and [from, to), then the cut.
  FileError RewriteMoving(std::span<const std::byte> bytes, std::size_t oldSize, std::size_t body, std::size_t from,
                          std::size_t to);

  int                    fd_ = -1;
  bool                   create_ = false;  // missing when opened: the first Rewrite creates it
  std::filesystem::path  path_;
  bool                   pending_ = false;  // reads come from a trailer the reader could not apply
  std::vector<std::byte> pendingContent_;
  std::size_t            pendingAt_ = 0;
};

// The bytes of the results file open as file (read from its start) that both programs take
// as its content: the header and the records its count covers, never a byte past them. Past
// them lies only what a power cut or an undone append leaves (a record whose count never
// followed, zeros where a new size reached the disc), which no rewrite keeps. A file shorter
// than its count, or than a header, is given whole for the caller to judge; one with a
// negative count, its header alone. TooLarge for a file longer than maxBytes whose count is
// negative or asks for more than maxBytes, or that is longer than the trailer's limit (out
// then holds the header); Io when a read fails or comes up short.
FileError ReadCounted(LockedFile& file, std::size_t maxBytes, std::vector<std::byte>& out);

}  // namespace records

namespace records {

// A new file as the tutor writes it: a zeroed header with count 1, slot 0 allUsersName,
// slots 1..32 "Free Slot No <k>", then the one record.
std::vector<std::byte> NewResultsFile(const ResultRecord& record, std::string_view allUsersName);

// The tutor's append of one result, all under one lock of the file: a missing (or empty)
// file is created holding only this record; a file with fewer than RESULTS_TUTOR_LIMIT
// records gets its count raised and the record after the others; a full one has its last
// record replaced. The new content goes through LockedFile::Rewrite, as the viewer's does.
// The file is read as ReadCounted reads it, so bytes past the counted records (what a write
// in place that was cut short leaves) are not kept; they are cut off first (CutUncounted),
// so that the store goes in place on a full disc. A file that cannot be read, or shorter
// than its count says, is left untouched (Io); one too long to read by its count, too (TooLarge). A lock held elsewhere is waited for as wait says, then Locked. header, when given,
// receives the header as written.
FileError AppendResult(const std::filesystem::path& path, const ResultRecord& record,
                       std::string_view allUsersName, ResultsHeader* header = nullptr, LockWait wait = {});

}  // namespace records
