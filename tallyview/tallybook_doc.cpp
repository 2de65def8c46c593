#include "tallyview/tallybook_doc.h"

#include <algorithm>
#include <cstring>

#include "tallyview/messages.h"

namespace tallyview {

using records::FileError;
using records::LockedFile;

namespace {
// A save waits up to two seconds for a tutor or another viewer to let go of the file.
constexpr records::LockWait SAVE_WAIT{40, std::chrono::milliseconds(50)};
}  // namespace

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
  m_readAt = 0;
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
  } else {
    LoadRecords();
  }
  m_title = "Opened";
  return 1;
}

void CTallybookDoc::LoadRecords() {
  if (m_header->recordCount <= 0) {
    ShowMessage(CAPTION_INFORMATION, "Results file exits but contains no records", MessageIcon::Information);
    m_loaded = 0;
    // A whole header with no records may be rewritten (renaming before the first test).
    m_writable = m_headerBytes == records::HEADER_BYTES && m_header->recordCount == 0 &&
                 m_snapshot.size() == records::HEADER_BYTES;
    return;
  }
  if (m_header->recordCount > RESULTS_MAX_RECORDS) {
    ShowMessage(CAPTION_INFORMATION, "Error: Results file contains more records than the maximum allowed",
                MessageIcon::Information);
    m_loaded = 0;
    return;
  }
  if (!ReadRecords()) {
    ShowMessage(CAPTION_INFORMATION, "Unable to read results database", MessageIcon::Information);
    m_loaded = 0;
    return;
  }
  m_writable = true;
}

int CTallybookDoc::OpenForRead() {
  m_readError = LockedFile::Open(m_pathName, LockedFile::Access::Read, m_file);
  return m_readError == FileError::None ? 1 : 0;
}

bool CTallybookDoc::ReadWholeFile() {
  m_snapshot.clear();
  std::vector<std::byte> chunk(64 * 1024);
  for (;;) {
    const long n = m_file.Read(chunk);
    if (n < 0) return false;
    m_snapshot.insert(m_snapshot.end(), chunk.begin(), chunk.begin() + n);
    if (static_cast<std::size_t>(n) < chunk.size()) return true;
  }
}

int CTallybookDoc::TakeHeader() {
  // A short header counts as read; its missing bytes read as zero.
  const std::size_t n = std::min(m_snapshot.size(), records::HEADER_BYTES);
  if (n == 0) return 0;
  m_headerBytes = n;
  *m_header = records::DecodeHeader(std::span(m_snapshot).first(n));
  m_readAt = n;
  return 1;
}

int CTallybookDoc::ReadHeader() {
  if (!OpenForRead()) return 0;
  // The whole file at once, and the lock let go before any message box: the records are
  // decoded from this copy, which a rewrite later compares the file with.
  const bool read = ReadWholeFile();
  m_file.Close();
  if (!read) {
    m_snapshot.clear();
    m_readError = FileError::Io;
    return 0;
  }
  return TakeHeader();
}

int CTallybookDoc::ReadRecord(int slot) {
  const std::size_t n = std::min(records::RECORD_BYTES, m_snapshot.size() - m_readAt);
  if (n == 0) return 0;
  // A last record cut short counts as read, its missing bytes as zero; the next rewrite
  // stores it whole, so that the file's length agrees with its count again.
  m_records[slot] = records::DecodeRecord(std::span(m_snapshot).subspan(m_readAt, n));
  m_readAt += n;
  return 1;
}

int CTallybookDoc::ReadRecords() {
  AllocRecords(m_header->recordCount);
  for (int i = 0; i < m_header->recordCount; ++i) {
    if (!ReadRecord(i) || (i == 0 && m_records[0].marker == 0)) {
      FreeRecords();
      return 0;
    }
    if (m_records[i].marker == 0) {
      m_header->recordCount = i;
      FreeRecordsFrom(i);
      break;
    }
  }
  return 1;
}

void CTallybookDoc::Reload(std::vector<std::byte> bytes) {
  ResetState();
  m_snapshot = std::move(bytes);
  if (TakeHeader()) LoadRecords();
  else m_loaded = 0;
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

CTallybookDoc::SaveOutcome CTallybookDoc::Save() {
  if (!m_writable || m_header->recordCount < 0 ||
      static_cast<std::size_t>(m_header->recordCount) > m_records.size())
    return SaveOutcome::Failed;
  if (LockedFile::OpenOrCreate(m_pathName, m_file, SAVE_WAIT) != FileError::None) return SaveOutcome::Failed;
  const long size = m_file.Size();
  std::vector<std::byte> now(size > 0 ? static_cast<std::size_t>(size) : 0);
  if (size < 0 || m_file.Read(now) != size) {
    m_file.Close();
    return SaveOutcome::Failed;
  }
  // The tutor may have appended since we read the file: keep those results. (A file that
  // has meanwhile been emptied or removed holds nothing to keep.) Any other change, such as
  // the tutor replacing the last record of a full file, cannot be merged with ours: the
  // document takes what the file holds now, and our change is dropped.
  if (now != m_snapshot && !now.empty() && !AdoptAppended(now)) {
    m_file.Close();
    Reload(std::move(now));
    return SaveOutcome::Reloaded;
  }
  std::vector<std::byte> bytes = records::EncodeFile(*m_header, m_records);
  const bool ok = m_file.Rewrite(bytes) == FileError::None;
  m_file.Close();
  if (!ok) return SaveOutcome::Failed;
  m_snapshot = std::move(bytes);
  if (m_header->recordCount > 0) m_loaded = 1;
  return SaveOutcome::Written;
}

int CTallybookDoc::WriteDatabase() { return Save() == SaveOutcome::Written ? 1 : 0; }

int CTallybookDoc::WriteExportFile(std::string_view text) {
  if (text.empty()) return 0;
  LockedFile file;
  if (LockedFile::OpenOrCreate(std::filesystem::path(EXPORT_FILE_NAME), file) != FileError::None) return 0;
  return file.Rewrite(std::as_bytes(std::span(text.data(), text.size()))) == FileError::None ? 1 : 0;
}

bool CTallybookDoc::CheckContentKnown() const {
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
