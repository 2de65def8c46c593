// The list view's export to "resultex.txt" and its deletions: all records, the listed
// ones, the oldest N, and the one row under a right click.
#include <QMouseEvent>

#include "tallyview/delete_oldest_dlg.h"
#include "tallyview/delimiter_dlg.h"
#include "tallyview/main_frame.h"
#include "tallyview/messages.h"
#include "tallyview/record_text.h"
#include "tallyview/results_model.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"

namespace tallyview {
namespace {

// Indexed by the number AskDelimiter returns, so the order here has to match the order of the
// dialog's choices.
constexpr char DELIMITERS[DELIMITER_CHOICES] = {'\t', ';', ' ', ','};

MessageResult Confirm(std::string_view text) {
  return ShowMessage(CAPTION_WARNING, text, MessageIcon::Information, MessageButtons::YesNo);
}

// A deletion of what the list showed that, saving, kept results the tutor stored since:
// said once, so that a row in a list just emptied is no surprise.
void SayResultsKept(const CTallybookDoc& doc) {
  if (doc.KeptFromFile() > 0)
    ShowMessage(CAPTION_INFORMATION, KeptResultsText(doc.KeptFromFile()), MessageIcon::Information);
}

}  // namespace

// Without a frame all three filters come back as 0, which the callers treat as no filter at all.
void CTallybookView::CurrentFilters(int32_t& user, int32_t& answer, int32_t& topic) const {
  user = m_frame ? m_frame->GetUserFilter() : 0;
  answer = m_frame ? m_frame->GetAnswerFilter() : 0;
  topic = m_frame ? m_frame->GetTopicFilter() : 0;
}

// pos is a position in the document's records, not a row of the filtered list. Neither it nor
// m_doc is checked here, so the caller must have done both.
std::string CTallybookView::FormatExportLine(int pos, char delim) const {
  return tallyview::FormatExportLine(m_doc->Header(), m_doc->Records()[static_cast<std::size_t>(pos)], delim);
}

void CTallybookView::ExportText() {
  if (!m_doc) return;
  if (m_doc->RecordCount() <= 0) {  // all records, not the listed ones
    ShowAppMessage("No records to save");
    return;
  }
  if (!m_doc->IsLoaded()) {  // a count was read but no record: nothing true to export
    ShowMessage(CAPTION_INFORMATION, MSG_NOT_LOADED, MessageIcon::Information);
    return;
  }
  int32_t user = 0, answer = 0, topic = 0;
  CurrentFilters(user, answer, topic);
  const std::optional<int> choice = AskDelimiter(this, 0);
  if (!choice) {
    ShowAppMessage("You have cancelled the export text file");
    return;
  }
  // A choice outside the table does not stop the export: delim keeps the tab set here and the user
  // is told so.
  char delim = DELIMITERS[0];
  if (*choice >= 0 && *choice < DELIMITER_CHOICES) delim = DELIMITERS[*choice];
  else ShowAppMessage("No delimited selected! Setting to tab");

  std::string text = ExportTitleLine(delim);
  // The export walks the document rather than the list's rows, because FormatExportLine needs file
  // positions; the filters read before the dialog decide what goes in.
  const auto recs = m_doc->Records();
  for (std::size_t pos = 0; pos < recs.size(); ++pos)
    if (PassesFilter(recs[pos], user, answer, topic)) text += FormatExportLine(static_cast<int>(pos), delim);
  if (m_doc->WriteExportFile(text)) ShowAppMessage("Result database saved as resultex.txt");
  else ShowAppMessage("Error saving Tab delimited Text");
}

void CTallybookView::DeleteAllRecords() {
  if (!m_doc || !m_doc->CheckContentKnown()) return;
  if (Confirm("Are you sure you want to delete all test records?") != MessageResult::Yes) return;
  // Filling from no document empties the list at once, before the messages and the save.
  // SaveDatabase refills it only when the file was changed outside.
  m_model->Fill(nullptr, 0, 0, 0);
  // This message does not end the command: the count is still set to 0 and the save still runs.
  if (m_doc->RecordCount() == 0) ShowAppMessage("No test records to delete");
  m_doc->SetRecordCount(0);
  SaveDatabase();
  SayResultsKept(*m_doc);
}

void CTallybookView::DeleteDisplayedRecords() {
  if (!m_doc || !m_doc->CheckContentKnown()) return;
  int32_t user = 0, answer = 0, topic = 0;
  CurrentFilters(user, answer, topic);
  if (user == 0 && answer == 0 && topic == 0)
    ShowMessage(CAPTION_WARNING, "The display shows the COMPLETE database so ** ALL ** the records will be deleted!",
                MessageIcon::Information);
  if (Confirm("Are you sure you want to delete all the records displayed on the screen?") != MessageResult::Yes)
    return;
  // The test looks at each record's content, not at list rows, with the filter values read before
  // the questions were asked.
  RebuildWithout([&](int, const ResultRecord& r) { return PassesFilter(r, user, answer, topic); });
  SayResultsKept(*m_doc);
}

void CTallybookView::DeleteOldestRecords() {
  if (!m_doc || !m_doc->CheckContentKnown()) return;
  const std::optional<int> n = AskDeleteCount(this, 10);
  if (!n) return;
  // A number equal to the count is accepted and empties the file: with 12 records, 12 passes and
  // 13 is refused with nothing changed.
  if (*n > m_doc->RecordCount()) {
    ShowAppMessage("You cannot delete more records than stored");
    return;
  }
  const int count = *n;
  // The frame's filters play no part: a count of 3 drops positions 0, 1 and 2, whether they are
  // listed or not.
  RebuildWithout([count](int pos, const ResultRecord&) { return pos < count; });  // the tutor appends: oldest first
}

// Turns a row of the filtered list into a file position by counting the records that pass. If
// those at 2, 5 and 9 pass, n = 1 skips 2 and returns 5.
std::optional<int> CTallybookView::FindFilteredRecord(int n, int32_t user, int32_t answer, int32_t topic) const {
  if (!m_doc || n < 0) return std::nullopt;
  const auto recs = m_doc->Records();
  int seen = 0;
  for (std::size_t pos = 0; pos < recs.size(); ++pos) {
    if (!PassesFilter(recs[pos], user, answer, topic)) continue;
    if (seen++ == n) return static_cast<int>(pos);
  }
  return std::nullopt;
}

void CTallybookView::mousePressEvent(QMouseEvent* event) {
  QTreeView::mousePressEvent(event);  // the list selects the row as usual
  if (event->button() == Qt::RightButton) OnRButtonDown(event->position().toPoint());
}

void CTallybookView::OnRButtonDown(const QPoint& point) {
  if (!m_doc || !m_doc->CheckContentKnown()) return;
  const QModelIndex hit = indexAt(point);
  std::optional<int> target;  // none: the click hit no row
  if (hit.isValid()) {
    int32_t user = 0, answer = 0, topic = 0;
    CurrentFilters(user, answer, topic);
    // With a filter set, the row number counts only passing records and must be translated. With
    // none, the list holds every record in file order, so the row is the position.
    if (user || answer || topic) target = FindFilteredRecord(hit.row(), user, answer, topic);
    else target = hit.row();
  }
  if (Confirm("Are you sure you want to delete this Record?") != MessageResult::Yes) return;
  // With no target the test holds for no record, so RebuildWithout keeps them all and reports that
  // there was nothing to delete.
  RebuildWithout([target](int pos, const ResultRecord&) { return target && pos == *target; });
}

// Closes the gaps by copying the kept records forward. If positions 1 and 3 of five go, 0, 2 and 4
// land in slots 0, 1 and 2 and the count becomes 3. The callers have already checked m_doc.
void CTallybookView::RebuildWithout(const std::function<bool(int pos, const ResultRecord&)>& goes) {
  // The records are overwritten below, so goes is asked about this copy, in which every record
  // still stands at its old position.
  m_doc->CopyToWorking();
  m_totalRecords = m_doc->RecordCount();
  const auto working = m_doc->WorkingRecords();
  const auto recs = m_doc->Records();
  int kept = 0;
  for (std::size_t pos = 0; pos < working.size(); ++pos)
    if (!goes(static_cast<int>(pos), working[pos])) recs[static_cast<std::size_t>(kept++)] = working[pos];
  // Worked out before FreeWorking, while the copy it measures still exists.
  const bool nothingWent = static_cast<std::size_t>(kept) == working.size();
  m_doc->FreeWorking();
  if (nothingWent) ShowAppMessage("No records to delete!");
  // The new count must be set before the save, since the slots past it still hold old records.
  // Saving and relisting follow even when nothing went.
  m_doc->SetRecordCount(kept);
  if (kept == 0) ShowAppMessage("All test records deleted!");
  SaveDatabase();
  OnUpdate();
}

}  // namespace tallyview
