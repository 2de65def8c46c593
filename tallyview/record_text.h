// How a result record reads to a person: topic and folder names, dates in the C locale,
// and the filter rule. Shared by the list, the printed report and the export.
#pragma once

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

// "Unknown Topic" outside 0..8.
std::string_view TopicName(int32_t topic);
// unknown is the text for a folder outside 0..5 ("?" in the list).
std::string_view FolderName(int32_t folder, std::string_view unknown);
// The slot's name in the header, or the slot number in decimal outside 0..32.
std::string UserNameOf(const ResultsHeader& header, int32_t slot);

// testTime in local time, formatted with strftime's format in the C locale whatever the
// user's locale (day and month names stay English, as the results were stored).
std::string FormatRecordTime(int32_t testTime, const char* format);

// user 0..32 (0 all), answer 0..2 (0 all, else answerOption + 1), topic 0..9 (0 all, else topic + 1).
bool PassesFilter(const ResultRecord& record, int32_t user, int32_t answer, int32_t topic);

}  // namespace tallyview
