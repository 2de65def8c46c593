#include "tallyview/record_text.h"

#include <locale.h>
#include <time.h>

#include <cstring>

namespace tallyview {

std::string_view TopicName(int32_t topic) {
  if (topic < 0 || topic >= TOPIC_COUNT) return "Unknown Topic";
  return TOPIC_NAMES[topic];
}

std::string_view FolderName(int32_t folder, std::string_view unknown) {
  if (folder < 0 || folder >= FOLDER_COUNT) return unknown;
  return FOLDER_NAMES[folder];
}

std::string UserNameOf(const ResultsHeader& header, int32_t slot) {
  if (slot < 0 || slot >= RESULTS_NAME_SLOTS) return std::to_string(slot);
  const char* name = header.userNames[slot];
  return std::string(name, ::strnlen(name, RESULTS_NAME_BYTES));
}

std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || (byte >= 0x7F && byte <= 0x9F)) c = ' ';
  }
  return out;
}

std::string ShownUserName(const ResultsHeader& header, int32_t slot) { return OneLine(UserNameOf(header, slot)); }

std::string FormatRecordTime(int32_t testTime, const char* format) { return FormatLocalTime(testTime, format); }

std::string FormatLocalTime(int64_t seconds, const char* format) {
  const time_t t = static_cast<time_t>(seconds);
  tm local{};
  if (!::localtime_r(&t, &local)) return std::to_string(seconds);
  return FormatTime(local, format);
}

std::string FormatTime(const struct tm& time, const char* format) {
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
  char text[64] = {};  // the longest date of the formats is 37 characters
  const std::size_t n = ::strftime_l(text, sizeof text, format, &time, cLocale);
  return std::string(text, n);
}

std::string PadTo(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

namespace {

// The four text fields of the report and the export, padded to their columns.
std::string TextFields(const ResultRecord& r, const std::string& user, const char* separator) {
  const std::string fields[] = {FormatRecordTime(r.testTime, REPORT_TIME_FORMAT), user,
                                std::string(FolderName(r.folder, REPORT_UNKNOWN_FOLDER)),
                                std::string(TopicName(r.topic))};
  std::string out;
  for (int c = 0; c < 4; ++c) out += PadTo(fields[c], REPORT_WIDTHS[c]) + separator;
  return out;
}

}  // namespace

std::string FormatExportLine(const ResultsHeader& header, const ResultRecord& r, char delim) {
  const std::string d(1, delim);
  return TextFields(r, UserNameOf(header, r.userSlot), d.c_str()) + std::to_string(r.testNumber) + d +
         std::to_string(r.score) + d + std::to_string(r.total) + d + "\n";
}

std::string ExportTitleLine(char delim) {
  std::string out;
  for (std::string_view title : REPORT_TITLES) (out += title) += delim;
  return out + "\n";
}

std::string FormatReportLine(const ResultsHeader& header, const ResultRecord& r) {
  // Padded, so that a number of several digits keeps the columns after it (and the lined
  // report's rules) in place.
  // A number too long for its column is never cut.
  const auto number = [](int32_t value, int width) {
    std::string text(1, ' ');
    text += std::to_string(value);
    if (text.size() < static_cast<std::size_t>(width)) text.resize(static_cast<std::size_t>(width), ' ');
    return text;
  };
  return TextFields(r, ShownUserName(header, r.userSlot), "") + number(r.testNumber, REPORT_WIDTHS[4]) +
         number(r.score, REPORT_WIDTHS[5]) + " " + std::to_string(r.total);
}

// A filter above 0 names field value filter - 1; the subtraction is on the filter (never
// INT_MIN there), since a stored field may hold any value, INT_MAX included.
bool PassesFilter(const ResultRecord& r, int32_t user, int32_t answer, int32_t topic) {
  const auto matches = [](int32_t filter, int32_t field) { return filter == 0 || (filter > 0 && field == filter - 1); };
  return (user == 0 || user == r.userSlot) && matches(answer, r.answerOption) && matches(topic, r.topic);
}

}  // namespace tallyview
