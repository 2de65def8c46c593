#include "tallyview/tallybook_doc.h"

#include <algorithm>
#include <cstring>

#include "tallyview/messages.h"

namespace tallyview {

using records::FileError;
using records::LockedFile;

namespace {
// A load or a save waits up to two seconds for a tutor or another viewer to let go of the
// file, as long as the tutor waits for the viewer.
constexpr records::LockWait SAVE_WAIT{40, std::chrono::milliseconds(50)};
// The most a results file holds: a byte more and it is not one, and is never read on.
constexpr std::size_t MAX_FILE_BYTES =
    records::HEADER_BYTES + static_cast<std::size_t>(RESULTS_MAX_RECORDS) * records::RECORD_BYTES;
// A tutor may create the file between our look and our creation; we then load its file,
// and try no more than this should it keep vanishing.
constexpr int CREATE_TRIES = 3;

void ShowInformation(std::string_view text) { ShowMessage(CAPTION_INFORMATION, text, MessageIcon::Information); }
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
  m_readReason = {};
  m_keptFromFile = 0;
  m_headerBytes = 0;
  m_readAt = 0;
}

void CTallybookDoc::SetDefaultNames() {
  records::SetUserName(*m_header, 0, records::VIEWER_ALL_USERS_NAME);
  for (int k = 1; k < RESULTS_NAME_SLOTS; ++k) records::SetUserName(*m_header, k, records::FreeSlotName(k));
}

int CTallybookDoc::OpenDocument(const std::filesystem::path& path) {
  m_pathName = path;
  return OnNewDocument();
}

int CTallybookDoc::OnNewDocument() {
  ResetState();
  for (int tries = 1;; ++tries) {
    if (ReadHeader()) {
      LoadRecords(true);
      break;
    }
    if (m_readError != FileError::NotFound && m_readError != FileError::None) {
      // It exists but cannot be read (held by the tutor, refused, too long, an I/O error):
      // never replace it.
      SetDefaultNames();
      ShowInformation(WithReasonLine(MSG_CANNOT_READ, m_readReason));
      m_loaded = 0;
      break;
    }
    // Missing or 0 bytes long: nothing to lose, so a fresh file takes its place.
    const Creation made = MakeDatabase();
    if (made == Creation::Taken && tries < CREATE_TRIES) {
      ResetState();  // and read the file the other program made
      continue;
    }
    ShowInformation(MSG_NO_FILE);
    if (made != Creation::Made) ShowMessage(CAPTION_WARNING, MSG_CANNOT_CREATE, MessageIcon::Information);
    m_loaded = 0;
    break;
  }
  m_title = "Opened";
  return 1;
}

void CTallybookDoc::LoadRecords(bool announce) {
  const auto say = [announce](std::string_view text) {
    if (announce) ShowInformation(text);
  };
  if (m_header->recordCount <= 0) {
    say(MSG_NO_RECORDS);
    m_loaded = 0;
    // A whole header with no records may be rewritten (renaming before the first test).
    m_writable = m_headerBytes == records::HEADER_BYTES && m_header->recordCount == 0 &&
                 m_snapshot.size() == records::HEADER_BYTES;
    return;
  }
  if (m_header->recordCount > RESULTS_MAX_RECORDS) {
    say(MSG_TOO_MANY);
    m_loaded = 0;
    return;
  }
  if (!ReadRecords()) {
    say(MSG_CANNOT_READ);
    m_loaded = 0;
    return;
  }
  m_writable = true;
}

int CTallybookDoc::OpenForRead() {
  m_readError = LockedFile::Open(m_pathName, LockedFile::Access::Read, m_file, SAVE_WAIT);
  m_readReason = records::DescribeError(m_readError);
  return m_readError == FileError::None ? 1 : 0;
}

bool CTallybookDoc::ReadWholeFile() {
  // By its count: past the counted records lies only what a power cut or an undone append left.
  const FileError err = records::ReadCounted(m_file, MAX_FILE_BYTES, m_snapshot);
  if (err == FileError::None) return true;
  m_readReason = err == FileError::TooLarge ? REASON_TOO_LONG : records::DescribeError(FileError::Io);
  return false;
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
  // All the count covers at once, and the lock let go before any message box: the records are
  // decoded from this copy, which a rewrite later compares the file with.
  bool read = ReadWholeFile();
  m_file.Close();
  // A longer file whose header counts more records than are allowed says so, as a file of
  // that count does; it is neither listed nor written.
  if (!read && m_readReason == REASON_TOO_LONG && records::DecodeHeader(m_snapshot).recordCount > RESULTS_MAX_RECORDS)
    read = true;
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
  // The save says the file changed; the start-up boxes would only repeat it.
  if (TakeHeader()) LoadRecords(false);
  else m_loaded = 0;
}

int CTallybookDoc::CreateDatabase() { return MakeDatabase() == Creation::Made ? 1 : 0; }

CTallybookDoc::Creation CTallybookDoc::MakeDatabase() {
  *m_header = ResultsHeader{};
  SetDefaultNames();
  const FileError opened = LockedFile::OpenOrCreate(m_pathName, m_file);
  if (opened == FileError::Locked) return Creation::Taken;
  if (opened != FileError::None) return Creation::Failed;
  // Someone wrote it since we looked: keep what is there.
  if (m_file.Size() != 0) {
    m_file.Close();
    return Creation::Taken;
  }
  const auto bytes = records::EncodeHeader(*m_header);
  const FileError written = m_file.Rewrite(bytes);
  m_file.Close();
  // Locked: the name was made meanwhile, and nothing was written.
  if (written == FileError::Locked) return Creation::Taken;
  if (written != FileError::None) return Creation::Failed;
  m_snapshot.assign(bytes.begin(), bytes.end());
  m_writable = true;
  return Creation::Made;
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
  m_saveError = FileError::Io;
  if (!m_writable || m_header->recordCount < 0 ||
      static_cast<std::size_t>(m_header->recordCount) > m_records.size())
    return SaveOutcome::Failed;
  m_keptFromFile = 0;
  m_saveError = LockedFile::OpenOrCreate(m_pathName, m_file, SAVE_WAIT);
  if (m_saveError != FileError::None) return SaveOutcome::Failed;
  // Read as the load read it; a file grown past what a results file holds by its count is
  // not written over.
  std::vector<std::byte> now;
  m_saveError = records::ReadCounted(m_file, MAX_FILE_BYTES, now);
  if (m_saveError != FileError::None) {
    m_file.Close();
    return SaveOutcome::Failed;
  }
  // The tutor may have appended since we read the file: keep those results. (A file that
  // has meanwhile been emptied or removed holds nothing to keep.) Any other change, such as
  // the tutor replacing the last record of a full file, cannot be merged with ours: the
  // document takes what the file holds now, and our change is dropped.
  const std::size_t held = m_records.size();
  if (now != m_snapshot && !now.empty() && !AdoptAppended(now)) {
    m_file.Close();
    Reload(std::move(now));
    return SaveOutcome::Reloaded;
  }
  const int kept = static_cast<int>(m_records.size() - held);
  // As the tutor's store does: what lies past the count goes first, so that a rewrite in
  // place needs no room for it; should the cut fail, the rewrite drops it as before.
  m_file.CutUncounted(now);
  std::vector<std::byte> bytes = records::EncodeFile(*m_header, m_records);
  m_saveError = m_file.Rewrite(bytes);
  m_file.Close();
  if (m_saveError != FileError::None) return SaveOutcome::Failed;
  m_snapshot = std::move(bytes);
  m_keptFromFile = kept;
  if (m_header->recordCount > 0) m_loaded = 1;
  return SaveOutcome::Written;
}

int CTallybookDoc::WriteDatabase() { return Save() == SaveOutcome::Written ? 1 : 0; }

int CTallybookDoc::WriteExportFile(std::string_view text) {
  if (text.empty()) return 0;
  LockedFile file;
  if (LockedFile::OpenOrCreate(std::filesystem::path(EXPORT_FILE_NAME), file) != FileError::None) return 0;
  return file.RewriteText(std::as_bytes(std::span(text.data(), text.size()))) == FileError::None ? 1 : 0;
}

bool CTallybookDoc::CheckContentKnown() const {
  if (m_writable) return true;
  ShowInformation(MSG_NOT_LOADED);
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
