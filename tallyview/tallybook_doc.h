// The viewer's one document: "results.dat" read whole at start (created empty when there
// is none), held in memory with a working copy for deletions, and rewritten whole after
// every change. Created by the application; the frame and the view read and change it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/results_file.h"
#include "tallyview/file_messages.h"

namespace tallyview {

inline constexpr std::string_view RESULTS_FILE_NAME = "results.dat";
inline constexpr std::string_view EXPORT_FILE_NAME = "resultex.txt";

class CTallybookDoc {
 public:
  CTallybookDoc();
  CTallybookDoc(const CTallybookDoc&) = delete;
  CTallybookDoc& operator=(const CTallybookDoc&) = delete;

  // The results file to load and rewrite: "results.dat" in the current directory unless a
  // file was named on the command line. Call before OnNewDocument.
  void SetPathName(const std::filesystem::path& path) { m_pathName = path; }
  const std::filesystem::path& GetPathName() const { return m_pathName; }

  // The load; returns 1, also after a failed load (then IsLoaded() is false).
  int OnNewDocument();
  // Starts over on another file with the same load (the recent-file list).
  int OpenDocument(const std::filesystem::path& path);

  int ReadHeader();    // 1 when the header was read (at least one byte); reads all the count covers
  // 1 when the results file was opened and locked; a lock held elsewhere is waited for as
  // long as a save waits.
  int OpenForRead();
  int ReadRecords();   // decodes recordCount records of the file read by ReadHeader
  int ReadRecord(int slot);  // 1 when at least one byte of the record was there
  // A new empty file: count 0, default names; only over a missing or empty file. 1 when made.
  int CreateDatabase();
  enum class SaveOutcome {
    Written,   // the whole file was replaced
    Failed,    // nothing written; the document keeps the change in memory
    Reloaded,  // the file had changed in a way that cannot be merged: nothing written, and
               // the document now holds what the file holds (the change is dropped)
  };
  // Writes the header and the records. Records the tutor appended since the file was read
  // are kept (and taken into the document); bytes past the file's count are neither, and are
  // cut off before the write.
  SaveOutcome Save();
  // How many records the tutor appended that the last Save took in (0 unless it wrote).
  int KeptFromFile() const { return m_keptFromFile; }
  // Why the last Save failed, where the file said (None after one that did not fail).
  records::FileError SaveError() const { return m_saveError; }
  // Save(); 1 when the whole file was replaced.
  int WriteDatabase();
  // Writes "resultex.txt" in the current directory; 0 also for an empty text.
  int WriteExportFile(std::string_view text);

  void AllocHeader();
  void AllocRecords(int n);
  void FreeRecords();
  void FreeRecordsFrom(int slot);
  void AllocWorking(int n);
  void CopyToWorking();
  void FreeWorking();

  // 1 when the records were loaded.
  int IsLoaded() const { return m_loaded; }
  // True when what the file holds is known, so that it may be printed or rewritten: the
  // records were loaded, or the whole header was read and says there are none. Otherwise
  // shows MSG_NOT_LOADED and returns false.
  bool CheckContentKnown() const;
  bool IsWritable() const { return m_writable; }

  ResultsHeader&       Header() { return *m_header; }
  const ResultsHeader& Header() const { return *m_header; }
  int32_t              RecordCount() const { return m_header->recordCount; }
  // Records 0..count-1 in file order (empty when not loaded).
  std::span<ResultRecord>       Records() { return m_records; }
  std::span<const ResultRecord> Records() const { return m_records; }
  std::span<ResultRecord>       WorkingRecords() { return m_workingRecords; }
  // Keeps records 0..n-1 and sets recordCount = n (deletions rebuild into slots 0..n-1 first).
  void SetRecordCount(int n);

  const std::string& GetTitle() const { return m_title; }

  // The views' update: every listener runs, in the order added.
  void AddUpdateListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
  void UpdateAllViews();

 private:
  void ResetState();
  void SetDefaultNames();
  enum class Creation { Made, Taken, Failed };  // Taken: another program made the file meanwhile
  Creation MakeDatabase();
  bool ReadWholeFile();  // the header and the records it counts of m_file into m_snapshot
  int  TakeHeader();     // the header from m_snapshot; 0 when it holds no byte
  // The load's checks of the count, then ReadRecords; with their messages when announce.
  void LoadRecords(bool announce);
  void Reload(std::vector<std::byte> bytes);  // the load over bytes the file holds now
  bool AdoptAppended(std::span<const std::byte> now);

  std::vector<ResultRecord>      m_records;  // record i of the file in slot i
  records::LockedFile            m_file;     // open only during a read or a write
  std::unique_ptr<ResultsHeader> m_header;
  int32_t                        m_loaded = 1;
  std::vector<ResultRecord>      m_workingRecords;

  std::filesystem::path              m_pathName{RESULTS_FILE_NAME};
  std::vector<std::byte>             m_snapshot;  // the file as last read or written
  std::size_t                        m_readAt = 0;  // ReadRecord's position in m_snapshot
  bool                               m_writable = false;
  records::FileError                 m_readError = records::FileError::None;
  records::FileError                 m_saveError = records::FileError::None;
  std::string_view                   m_readReason;  // for the message when the read failed
  int                                m_keptFromFile = 0;
  long                               m_headerBytes = 0;
  std::string                        m_title;
  std::vector<std::function<void()>> m_listeners;
};

}  // namespace tallyview
