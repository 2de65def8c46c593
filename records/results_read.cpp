// The bytes of the results file that both programs take as its content, and the cut of
// what lies past them.
#include "records/file_io.h"
#include "records/results_file.h"
#include "records/trailer.h"

namespace records {

FileError ReadCounted(LockedFile& file, std::size_t maxBytes, std::vector<std::byte>& out) {
  out.clear();
  const long size = file.Size();
  if (size < 0) return FileError::Io;
  const auto length = static_cast<std::size_t>(size);
  // The header first: how much of the rest counts follows from it.
  out.resize(std::min(length, HEADER_BYTES));
  if (file.Read(out) != static_cast<long>(out.size())) {
    out.clear();
    return FileError::Io;
  }
  if (out.size() < HEADER_BYTES) return FileError::None;
  const ResultsHeader header = DecodeHeader(out);
  const long long counted =
      static_cast<long long>(HEADER_BYTES) + static_cast<long long>(header.recordCount) * RECORD_BYTES;
  if (length > maxBytes &&
      (length > trailer::MAX_CONTENT || header.recordCount < 0 || counted > static_cast<long long>(maxBytes)))
    return FileError::TooLarge;
  const std::size_t want =
      header.recordCount < 0 ? HEADER_BYTES : std::min(length, static_cast<std::size_t>(counted));
  out.resize(want);
  if (file.Read(std::span(out).subspan(HEADER_BYTES)) != static_cast<long>(want - HEADER_BYTES)) {
    out.clear();
    return FileError::Io;
  }
  return FileError::None;
}

FileError LockedFile::CutUncounted(std::span<const std::byte> content) {
  // A reader of a trailer's content holds other bytes than the file; a file not yet made has none.
  if (fd_ < 0 || create_ || pending_ || content.size() < HEADER_BYTES) return FileError::None;
  const int32_t count = DecodeHeader(content).recordCount;
  if (count < 0 || content.size() != HEADER_BYTES + static_cast<std::size_t>(count) * RECORD_BYTES)
    return FileError::None;
  const long size = Size();
  if (size < 0) return FileError::Io;
  if (static_cast<std::size_t>(size) <= content.size()) return FileError::None;
  int err = io::Cut(fd_, content.size(), "cut uncounted");
  if (err == 0) err = io::DataSync(fd_, "cut uncounted sync");
  return io::FromErrno(err);
}

}  // namespace records
