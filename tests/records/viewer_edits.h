// Shared by the tests of rewrites cut short: the teacher's edits as the viewer's document
// makes them, over a file of RECORDS numbered records, and the two programs' opens after.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "records/results_file.h"
#include "records_fixture.h"
#include "tallyview/messages.h"
#include "tallyview/tallybook_doc.h"

namespace recordstest {

inline constexpr int      RECORDS = 300;  // 12 KB of records: writes of them span pages
inline constexpr size_t   PAGE = 4096;    // a kill can cut a write only between pages
inline const ResultRecord TUTORS_NEXT = NumberedRecord(5000);  // Append(file, 5000) stores it

// The teacher's edits, made through the viewer's document as its commands make them.
struct Edit {
  const char*                                    name;
  std::function<void(tallyview::CTallybookDoc&)> change;
  std::vector<std::byte>                         after;         // what the file holds afterwards
  bool                                           movesRecords;  // so its writes span pages
};

// The teacher's rename of a pupil's slot, and bytes with that slot so renamed.
inline void RenameASlot(ResultsHeader& h) { records::SetUserName(h, 5, "Renamed Pupil"); }

inline std::vector<std::byte> Renamed(std::vector<std::byte> bytes = NumberedFile(RECORDS)) {
  ResultsHeader h = records::DecodeHeader(bytes);
  RenameASlot(h);
  const auto head = records::EncodeHeader(h);
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}

inline const Edit kEdits[] = {
    {"DeleteTheTwoOldest",
     [](tallyview::CTallybookDoc& doc) {
       auto recs = doc.Records();
       std::copy(recs.begin() + 2, recs.end(), recs.begin());
       doc.SetRecordCount(static_cast<int>(recs.size()) - 2);
     },
     NumberedFile(RECORDS - 2, 2), true},
    {"RenameASlot", [](tallyview::CTallybookDoc& doc) { RenameASlot(doc.Header()); }, Renamed(), false},
    {"DeleteAll", [](tallyview::CTallybookDoc& doc) { doc.SetRecordCount(0); }, NumberedFile(0), false},
};

// bytes with the tutor's next result stored: after the others, or in place of the last
// record of a full file.
inline std::vector<std::byte> WithTutorsNext(std::vector<std::byte> bytes, const ResultRecord& next = TUTORS_NEXT) {
  ResultsHeader h = records::DecodeHeader(bytes);
  const auto rec = records::EncodeRecord(next);
  if (h.recordCount >= RESULTS_TUTOR_LIMIT) {
    std::copy(rec.begin(), rec.end(), bytes.end() - static_cast<long>(rec.size()));
    return bytes;
  }
  ++h.recordCount;
  const auto head = records::EncodeHeader(h);
  std::copy(head.begin(), head.end(), bytes.begin());
  bytes.insert(bytes.end(), rec.begin(), rec.end());
  return bytes;
}

inline int LoadQuietly(tallyview::CTallybookDoc& doc, const fs::path& file, std::vector<std::string>* shown = nullptr) {
  tallyview::SetMessageHandler([shown](const tallyview::Message& m) {
    if (shown) shown->push_back(m.text);
    return tallyview::MessageResult::Ok;
  });
  doc.SetPathName(file);
  return doc.OnNewDocument();
}

// The viewer's load of file into doc: 0 when it holds one of a and b, may change it and said
// nothing; else a code saying what it saw.
inline int LoadOneOf(tallyview::CTallybookDoc& doc, const fs::path& file, const std::vector<std::byte>& a,
                     const std::vector<std::byte>& b) {
  std::vector<std::string> shown;
  LoadQuietly(doc, file, &shown);
  if (!doc.IsWritable()) return 1;
  const std::vector<std::byte> held = records::EncodeFile(doc.Header(), doc.Records());
  if (held != a && held != b) return 2;
  return shown.empty() ? 0 : 3;
}

inline int ViewerTakes(const fs::path& file, const std::vector<std::byte>& a, const std::vector<std::byte>& b) {
  tallyview::CTallybookDoc doc;
  return LoadOneOf(doc, file, a, b);
}

// As ViewerTakes of a file that holds expect, then the rename of a slot saved: 0 when the
// file then holds expect so renamed; 4 when the save failed, 5 when it holds anything else.
inline int ViewerTakesAndRenames(const fs::path& file, const std::vector<std::byte>& expect) {
  tallyview::CTallybookDoc doc;
  if (const int code = LoadOneOf(doc, file, expect, expect); code != 0) return code;
  RenameASlot(doc.Header());
  if (doc.Save() != tallyview::CTallybookDoc::SaveOutcome::Written) return 4;
  return ReadBytes(file) == Renamed(expect) ? 0 : 5;
}

}  // namespace recordstest
