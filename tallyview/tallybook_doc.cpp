#include "tallyview/tallybook_doc.h"

#include <algorithm>
#include <cstring>

#include "tallyview/messages.h"

namespace tallyview {

using records::FileError;
using records::LockedFile;

CTallybookDoc::CTallybookDoc() { AllocHeader(); }

void CTallybookDoc::ResetState() {
  m_file.Close();
  AllocHeader();
  FreeRecords();
  FreeWorking();
  m_loaded = 1;
  m_writable = false;
  m_snapshot.clear();
  m_readError = FileError::None;
  m_headerBytes = 0;
}

void CTallybookDoc::SetDefaultNames() {
  records::SetUserName(*m_header, 0, "View All Users");
  for (int k = 1; k < RESULTS_NAME_SLOTS; ++k)
    records::SetUserName(*m_header, k, "Free Slot No " + std::to_string(k));
}

int CTallybookDoc::OpenDocument(const std::filesystem::path& path) {
  m_pathName = path;
  return OnNewDocument();
}

int CTallybookDoc::OnNewDocument() {
  ResetState();
  if (!ReadHeader()) {
    m_file.Close();
    if (m_readError == FileError::NotFound || m_readError == FileError::None) {
      // Missing or 0 bytes long: nothing to lose, so a fresh file takes its place.
      ShowMessage(CAPTION_INFORMATION, "No results database file. Creating a new one with no records!",
                  MessageIcon::Information);
      if (!CreateDatabase())
        ShowMessage(CAPTION_WARNING, "Cannot even create a database file! Recommend you check read-write status",
                    MessageIcon::Information);
    } else {
      // It exists but cannot be read (held by the tutor, refused, an I/O error): never replace it.
      SetDefaultNames();
      ShowMessage(CAPTION_INFORMATION,
                  "Unable to read results database\n(" + std::string(records::DescribeError(m_readError)) + ")",
                  MessageIcon::Information);
    }
    m_loaded = 0;
  }
  if (m_loaded && m_header->recordCount <= 0) {
    ShowMessage(CAPTION_INFORMATION, "Results file exits but contains no records", MessageIcon::Information);
    m_loaded = 0;
    // A whole header with no records may be rewritten (renaming before the first test).
    const bool whole = m_headerBytes == static_cast<long>(records::HEADER_BYTES);
    FinishRead();
    m_writable = whole && m_header->recordCount == 0 && m_snapshot.size() == records::HEADER_BYTES;
  }
  if (m_loaded && m_header->recordCount > RESULTS_MAX_RECORDS) {
    ShowMessage(CAPTION_INFORMATION, "Error: Results file contains more records than the maximum allowed",
                MessageIcon::Information);
    m_loaded = 0;
    m_file.Close();
  }
  if (m_loaded) {
    if (!ReadRecords()) {
      ShowMessage(CAPTION_INFORMATION, "Unable to read results database", MessageIcon::Information);
      m_loaded = 0;
    } else {
      m_writable = true;
    }
  }
  m_file.Close();
  m_title = "Opened";
  return 1;
}

int CTallybookDoc::OpenForRead() {
  m_readError = LockedFile::Open(m_pathName, LockedFile::Access::Read, m_file);
  return m_readError == FileError::None ? 1 : 0;
}

long CTallybookDoc::ReadInto(std::span<std::byte> bytes) {
  const long n = m_file.Read(bytes);
  if (n > 0) m_snapshot.insert(m_snapshot.end(), bytes.begin(), bytes.begin() + n);
  return n;
}

void CTallybookDoc::FinishRead() {
  std::byte chunk[4096];
  long n = 0;
  while ((n = ReadInto(chunk)) > 0) {
  }
  if (n < 0) m_snapshot.clear();  // unknown content: a rewrite will treat the file as changed
  m_file.Close();
}

int CTallybookDoc::ReadHeader() {
  if (!OpenForRead()) return 0;
  std::array<std::byte, records::HEADER_BYTES> bytes{};
  const long n = ReadInto(bytes);
  if (n <= 0) {
    m_readError = n < 0 ? FileError::Io : FileError::None;
    return 0;
  }
  // A short header counts as read; its missing bytes read as zero.
  m_headerBytes = n;
  *m_header = records::DecodeHeader(std::span(bytes).first(static_cast<std::size_t>(n)));
  return 1;
}

int CTallybookDoc::ReadRecord(int slot) {
  std::array<std::byte, records::RECORD_BYTES> bytes{};
  const long n = ReadInto(bytes);
  // A record cut short is not shown as if its missing fields were zero.
  if (n != static_cast<long>(records::RECORD_BYTES)) return 0;
  m_records[slot] = records::DecodeRecord(bytes);
  return 1;
}

int CTallybookDoc::ReadRecords() {
  AllocRecords(m_header->recordCount);
  for (int i = 0; i < m_header->recordCount; ++i) {
    if (!ReadRecord(i) || (i == 0 && m_records[0].marker == 0)) {
      m_file.Close();
      FreeRecords();
      return 0;
    }
    if (m_records[i].marker == 0) {
      m_header->recordCount = i;
      FreeRecordsFrom(i);
      break;
    }
  }
  FinishRead();
  return 1;
}

int CTallybookDoc::CreateDatabase() {
  *m_header = ResultsHeader{};
  SetDefaultNames();
  if (LockedFile::OpenOrCreate(m_pathName, m_file) != FileError::None) return 0;
  // Someone wrote it since we looked: keep what is there.
  if (m_file.Size() != 0) {
    m_file.Close();
    return 0;
  }
  const auto bytes = records::EncodeHeader(*m_header);
  const bool ok = m_file.Rewrite(bytes) == FileError::None;
  m_file.Close();
  if (!ok) return 0;
  m_snapshot.assign(bytes.begin(), bytes.end());
  m_writable = true;
  return 1;
}

bool CTallybookDoc::AdoptAppended(std::span<const std::byte> now) {
  const std::size_t had = m_snapshot.size();
  if (had < records::HEADER_BYTES || now.size() <= had || (now.size() - had) % records::RECORD_BYTES != 0)
    return false;
  // Only the count may differ in the header, and what we read must still be there.
  if (!std::equal(now.begin() + 4, now.begin() + had, m_snapshot.begin() + 4)) return false;
  for (std::size_t at = had; at < now.size(); at += records::RECORD_BYTES) {
    const ResultRecord r = records::DecodeRecord(now.subspan(at, records::RECORD_BYTES));
    if (r.marker == 0 || m_records.size() >= static_cast<std::size_t>(RESULTS_MAX_RECORDS)) return false;
    m_records.push_back(r);
  }
  m_header->recordCount = static_cast<int32_t>(m_records.size());
  return true;
}

int CTallybookDoc::WriteDatabase() {
  if (!m_writable || m_header->recordCount < 0 ||
      static_cast<std::size_t>(m_header->recordCount) > m_records.size())
    return 0;
  if (LockedFile::OpenOrCreate(m_pathName, m_file) != FileError::None) return 0;
  const long size = m_file.Size();
  std::vector<std::byte> now(size > 0 ? static_cast<std::size_t>(size) : 0);
  if (size < 0 || m_file.Read(now) != size) {
    m_file.Close();
    return 0;
  }
  // The tutor may have appended since we read the file: keep those results. (A file that
  // has meanwhile been emptied or removed holds nothing to keep.)
  if (now != m_snapshot && !now.empty()) {
    const std::vector<ResultRecord> before = m_records;
    const int32_t count = m_header->recordCount;
    if (!AdoptAppended(now)) {
      m_records = before;
      m_header->recordCount = count;
      m_file.Close();
      return 0;
    }
  }
  std::vector<std::byte> bytes = records::EncodeFile(*m_header, m_records);
  const bool ok = m_file.Rewrite(bytes) == FileError::None;
  m_file.Close();
  if (!ok) return 0;
  m_snapshot = std::move(bytes);
  if (m_header->recordCount > 0) m_loaded = 1;
  return 1;
}

int CTallybookDoc::WriteExportFile(std::string_view text) {
  if (text.empty()) return 0;
  LockedFile file;
  if (LockedFile::OpenOrCreate(std::filesystem::path(EXPORT_FILE_NAME), file) != FileError::None) return 0;
  return file.Rewrite(std::as_bytes(std::span(text.data(), text.size()))) == FileError::None ? 1 : 0;
}

bool CTallybookDoc::CheckWritable() const {
  if (m_writable) return true;
  ShowMessage(CAPTION_INFORMATION, MSG_NOT_LOADED, MessageIcon::Information);
  return false;
}

void CTallybookDoc::AllocHeader() { m_header = std::make_unique<ResultsHeader>(); }

void CTallybookDoc::AllocRecords(int n) { m_records.assign(static_cast<std::size_t>(std::clamp(n, 0, RESULTS_MAX_RECORDS)), {}); }
void CTallybookDoc::FreeRecords() { m_records.clear(); }
void CTallybookDoc::FreeRecordsFrom(int slot) {
  if (slot >= 0 && static_cast<std::size_t>(slot) < m_records.size()) m_records.resize(static_cast<std::size_t>(slot));
}

void CTallybookDoc::AllocWorking(int n) {
  m_workingRecords.assign(static_cast<std::size_t>(std::clamp(n, 0, RESULTS_MAX_RECORDS)), {});
}

void CTallybookDoc::CopyToWorking() {
  AllocWorking(static_cast<int>(m_records.size()));
  std::copy(m_records.begin(), m_records.end(), m_workingRecords.begin());
}

void CTallybookDoc::FreeWorking() {
  m_workingRecords.clear();
}

void CTallybookDoc::SetRecordCount(int n) {
  n = std::clamp(n, 0, static_cast<int>(m_records.size()));
  m_records.resize(static_cast<std::size_t>(n));
  m_header->recordCount = n;
}

void CTallybookDoc::UpdateAllViews() {
  for (const auto& listener : m_listeners) listener();
}

}  // namespace tallyview
