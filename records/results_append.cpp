// The tutor's append to the results file: read whole (it is small, or it is left alone),
// extended and rewritten, all under the lock the viewer takes too.
#include <string>

#include "records/results_file.h"

namespace records {

std::vector<std::byte> NewResultsFile(const ResultRecord& record, std::string_view allUsersName) {
  ResultsHeader header{};  // nothing of an earlier header may reach a new file
  header.recordCount = 1;
  SetUserName(header, 0, allUsersName);
  for (int k = 1; k < RESULTS_NAME_SLOTS; ++k) SetUserName(header, k, FreeSlotName(k));
  return EncodeFile(header, std::span<const ResultRecord>(&record, 1));
}

FileError AppendResult(const std::filesystem::path& path, const ResultRecord& record,
                       std::string_view allUsersName, ResultsHeader* headerOut, LockWait wait) {
  LockedFile file;
  if (FileError err = LockedFile::OpenOrCreate(path, file, wait); err != FileError::None) return err;
  std::vector<std::byte> bytes;
  if (FileError err = ReadCounted(file, RESULTS_MAX_FILE_BYTES, bytes); err != FileError::None) return err;
  if (bytes.empty()) {
    // No file, or one whose creation never got its content: the record starts a new file.
    bytes = NewResultsFile(record, allUsersName);
    if (headerOut) *headerOut = DecodeHeader(bytes);
    return file.Rewrite(bytes);
  }
  if (bytes.size() < HEADER_BYTES) return FileError::Io;
  ResultsHeader header = DecodeHeader(bytes);
  const long long expected =
      static_cast<long long>(HEADER_BYTES) + static_cast<long long>(header.recordCount) * RECORD_BYTES;
  if (header.recordCount < 0 || expected > static_cast<long long>(bytes.size())) return FileError::Io;
  // Left past the count, they would make the rewrite move records, which a full disc has no
  // room for; should the cut fail, the rewrite drops them as before.
  file.CutUncounted(bytes);

  const auto encoded = EncodeRecord(record);
  if (header.recordCount < RESULTS_TUTOR_LIMIT) {
    ++header.recordCount;
    const auto head = EncodeHeader(header);
    std::copy(head.begin(), head.end(), bytes.begin());
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  } else {
    // A full file keeps its size: the newest result replaces the last one.
    std::copy(encoded.begin(), encoded.end(), bytes.end() - static_cast<long>(RECORD_BYTES));
  }
  if (FileError err = file.Rewrite(bytes); err != FileError::None) return err;
  if (headerOut) *headerOut = header;
  return FileError::None;
}

}  // namespace records
