// Little-endian encoding of the results file's records, field by field.
#include <algorithm>
#include <cstring>

#include "records/results_file.h"

namespace records {
namespace {

void PutInt(std::span<std::byte> out, std::size_t at, int32_t value) {
  // Shifting the unsigned form keeps negative values well defined: -1 is stored as FF FF FF FF,
  // and 58473 (0xE469) as 69 E4 00 00. Unlike GetInt, nothing here checks the range, so the caller
  // must leave four bytes from at.
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::byte>((v >> (8 * i)) & 0xFF);
}

// Bytes past the end of the input read as zero.
int32_t GetInt(std::span<const std::byte> in, std::size_t at) {
  uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    if (at + i < in.size()) v |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

// The record's fields in stored order.
constexpr int32_t ResultRecord::*RECORD_FIELDS[] = {
    &ResultRecord::marker, &ResultRecord::testTime, &ResultRecord::userSlot,
    &ResultRecord::topic,  &ResultRecord::testNumber, &ResultRecord::score,
    &ResultRecord::total,  &ResultRecord::folder,   &ResultRecord::answerOption,
    &ResultRecord::reserved};
// A field left out of the table fails the build, but two swapped ones do not, and would change the
// stored layout.
static_assert(std::size(RECORD_FIELDS) * 4 == RECORD_BYTES);

}  // namespace

std::array<std::byte, HEADER_BYTES> EncodeHeader(const ResultsHeader& header) {
  std::array<std::byte, HEADER_BYTES> out{};
  PutInt(out, 0, header.recordCount);
  PutInt(out, 4, header.reserved);
  // The names are plain bytes with no byte order, so they go as one block: 33 * 28 = 924 bytes
  // from offset 8, which ends at 932.
  std::memcpy(out.data() + 8, header.userNames, sizeof header.userNames);
  return out;
}

std::array<std::byte, RECORD_BYTES> EncodeRecord(const ResultRecord& record) {
  std::array<std::byte, RECORD_BYTES> out{};
  // Field i lands at byte 4 * i, so score, at index 5, starts at byte 20.
  for (std::size_t i = 0; i < std::size(RECORD_FIELDS); ++i) PutInt(out, 4 * i, record.*RECORD_FIELDS[i]);
  return out;
}

ResultsHeader DecodeHeader(std::span<const std::byte> bytes) {
  ResultsHeader header;
  header.recordCount = GetInt(bytes, 0);
  header.reserved    = GetInt(bytes, 4);
  // Without this test, size() - 8 would wrap to a huge number for a shorter input.
  if (bytes.size() > 8) {
    const std::size_t n = std::min(bytes.size() - 8, sizeof header.userNames);
    std::memcpy(header.userNames, bytes.data() + 8, n);
  }
  return header;
}

ResultRecord DecodeRecord(std::span<const std::byte> bytes) {
  ResultRecord record;
  for (std::size_t i = 0; i < std::size(RECORD_FIELDS); ++i) record.*RECORD_FIELDS[i] = GetInt(bytes, 4 * i);
  return record;
}

std::vector<std::byte> EncodeFile(const ResultsHeader& header, std::span<const ResultRecord> recs) {
  // A negative count must become 0 before the conversion to size_t makes it huge. With count 5 and
  // 3 records, 3 are written while the header still says 5, so callers keep the two in step.
  const std::size_t count = header.recordCount > 0 ? std::min<std::size_t>(header.recordCount, recs.size()) : 0;
  std::vector<std::byte> out;
  out.reserve(HEADER_BYTES + count * RECORD_BYTES);
  const auto head = EncodeHeader(header);
  out.insert(out.end(), head.begin(), head.end());
  for (std::size_t i = 0; i < count; ++i) {
    const auto rec = EncodeRecord(recs[i]);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

void SetUserName(ResultsHeader& header, int slot, std::string_view text) {
  if (slot < 0 || slot >= RESULTS_NAME_SLOTS) return;
  char* name = header.userNames[slot];
  // Clearing first removes the tail of a longer old name and leaves byte 27 as the terminator.
  std::memset(name, 0, RESULTS_NAME_BYTES);
  std::memcpy(name, text.data(), std::min<std::size_t>(text.size(), RESULTS_NAME_BYTES - 1));
}

std::string FreeSlotName(int slot) { return "Free Slot No " + std::to_string(slot); }

}  // namespace records
