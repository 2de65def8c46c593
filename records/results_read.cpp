// The bytes of the results file that both programs take as its content.
#include "records/results_file.h"
#include "records/trailer.h"

namespace records {

FileError ReadCounted(LockedFile& file, std::size_t maxBytes, std::vector<std::byte>& out) {
  out.clear();
  const long size = file.Size();
  if (size < 0) return FileError::Io;
  const auto length = static_cast<std::size_t>(size);
  std::size_t want = length;
  if (length > maxBytes) {
    out.resize(HEADER_BYTES);
    if (file.Read(out) != static_cast<long>(HEADER_BYTES)) {
      out.clear();
      return FileError::Io;
    }
    const ResultsHeader header = DecodeHeader(out);
    const long long counted =
        static_cast<long long>(HEADER_BYTES) + static_cast<long long>(header.recordCount) * RECORD_BYTES;
    if (length > trailer::MAX_CONTENT || header.recordCount < 0 || counted > static_cast<long long>(maxBytes))
      return FileError::TooLarge;
    want = static_cast<std::size_t>(counted);
  }
  const std::size_t had = out.size();
  out.resize(want);
  if (file.Read(std::span(out).subspan(had)) != static_cast<long>(want - had)) {
    out.clear();
    return FileError::Io;
  }
  return FileError::None;
}

}  // namespace records
