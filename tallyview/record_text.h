// How a result record reads to a person: topic and folder names, dates in the C locale,
// and the filter rule. Shared by the list, the printed report and the export.
#pragma once

#include <time.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/results_file.h"

namespace tallyview {

inline constexpr int TOPIC_COUNT = 9;
inline constexpr std::array<std::string_view, TOPIC_COUNT> TOPIC_NAMES = {
    "Counting", "Number System", "Addition",  "Subtraction", "Multilplication",
    "Division", "Shapes",        "Fractions", "Time"};

inline constexpr int FOLDER_COUNT = 6;
inline constexpr std::array<std::string_view, FOLDER_COUNT> FOLDER_NAMES = {"Tests1", "Tests2", "Tests3",
                                                                            "Tests4", "Tests5", "Tests6"};

// The list's date column: "%A %d  %B  %H:%M  %Y ".
inline constexpr const char* LIST_TIME_FORMAT = "%A %d  %B  %H:%M  %Y ";

// The printed report's and the export's columns: fixed-width titles, the widths the
// report pads to (and spaces its column rules by), and their date form.
inline constexpr int REPORT_COLUMNS = 7;
inline constexpr std::array<std::string_view, REPORT_COLUMNS> REPORT_TITLES = {
    "Time and Date of Test   ", "User                       ", "Folder  ", "Topic            ", "Test ", "Score ",
    "Total "};
inline constexpr std::array<int, REPORT_COLUMNS> REPORT_WIDTHS = {24, 27, 8, 17, 5, 6, 6};
inline constexpr const char* REPORT_TIME_FORMAT = "%H:%M %d %B %Y";
inline constexpr std::string_view REPORT_UNKNOWN_FOLDER = "????";

// "Unknown Topic" outside 0..8.
std::string_view TopicName(int32_t topic);
// unknown is the text for a folder outside 0..5 ("?" in the list).
std::string_view FolderName(int32_t folder, std::string_view unknown);
// The slot's name in the header, or the slot number in decimal outside 0..32.
std::string UserNameOf(const ResultsHeader& header, int32_t slot);
// text with each control character (C0, DEL, C1) as a blank: a name from a file that holds
// one (a line feed, say) shows on one line wherever it is shown; its stored bytes stay.
std::string OneLine(std::string_view text);
// The slot's name as the viewer shows and prints it.
std::string ShownUserName(const ResultsHeader& header, int32_t slot);

// testTime in local time, formatted with strftime's format in the C locale whatever the
// user's locale (day and month names stay English, as the results were stored).
std::string FormatRecordTime(int32_t testTime, const char* format);
// The same for any calendar time (today's date in the report's header).
std::string FormatLocalTime(int64_t seconds, const char* format);
// A broken-down time with strftime's format in the C locale (the help pages' example date).
std::string FormatTime(const struct tm& time, const char* format);

// text padded with blanks to, or cut to, width characters.
std::string PadTo(std::string_view text, int width);

// One line of the export file: the seven fields, each followed by delim, and a line feed.
std::string FormatExportLine(const ResultsHeader& header, const ResultRecord& record, char delim);
// The export's title line: the report's titles, each followed by delim, and a line feed.
std::string ExportTitleLine(char delim);
// One line of the printed report: date, user, folder and topic padded to their columns,
// then test number, score and total, each starting one blank into its column.
std::string FormatReportLine(const ResultsHeader& header, const ResultRecord& record);

// user 0..32 (0 all), answer 0..2 (0 all, else answerOption + 1), topic 0..9 (0 all, else topic + 1).
bool PassesFilter(const ResultRecord& record, int32_t user, int32_t answer, int32_t topic);

}  // namespace tallyview
