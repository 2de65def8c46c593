// The records of "results.dat", shared by the tutor (which appends) and the viewer (which
// reads the file whole and rewrites it whole): the stored layouts, their little-endian
// encoding, and the exclusive lock both programs take on the open file.
#pragma once

#include <array>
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

enum class FileError {
  None,
  NotFound,    // no file of that name
  Locked,      // another program holds the lock (the tutor, another viewer)
  Permission,  // the system refused access
  NotRegular,  // a FIFO, a device, a folder: never read, written or replaced
  Io,          // any other failure of a system call
};

// A short text for a message: "in use by another program", ...
std::string_view DescribeError(FileError error);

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
  // The open never blocks, and a name that is not a regular file is refused (NotRegular).
  static FileError Open(const std::filesystem::path& path, Access access, LockedFile& out);
  // As Open, but creates an empty file when none exists (an existing one is kept as it is).
  static FileError OpenOrCreate(const std::filesystem::path& path, LockedFile& out);

  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }

  // Reads up to bytes.size() bytes from the current position, retrying short reads until
  // the end of the file; returns the number read, or -1 on failure.
  long Read(std::span<std::byte> bytes);
  // The file's size in bytes, or -1.
  long Size() const;

  // Replaces the whole content: written to a temporary file in the same folder, flushed,
  // locked, and renamed over the path while this lock is held; the lock then moves to the
  // new file. On failure the old file is left whole and the temporary file removed.
  // Temporary files of this name that a crashed rewrite left behind are removed first:
  // while the lock is held no other rewrite of the file can be under way.
  FileError Rewrite(std::span<const std::byte> bytes);

  void Close();

 private:
  int                   fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace records

namespace records {

// A new file as the tutor writes it: a zeroed header with count 1, slot 0 allUsersName,
// slots 1..32 "Free Slot No <k>", then the one record.
std::vector<std::byte> NewResultsFile(const ResultRecord& record, std::string_view allUsersName);

// The tutor's append of one result, all under one lock of the file: a missing (or empty)
// file is created holding only this record; a file with fewer than RESULTS_TUTOR_LIMIT
// records gets its count raised and the record after the others; a full one has its last
// record replaced. The new content goes through the same temporary file and rename as the
// viewer's rewrite, so a crash leaves the old file or the new one. A file that cannot be
// read whole, or whose length disagrees with its count, is left untouched (Io). header,
// when given, receives the header as written.
FileError AppendResult(const std::filesystem::path& path, const ResultRecord& record,
                       std::string_view allUsersName, ResultsHeader* header = nullptr);

}  // namespace records
