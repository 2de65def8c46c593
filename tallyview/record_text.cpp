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

std::string FormatRecordTime(int32_t testTime, const char* format) {
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
  const time_t t = testTime;
  tm local{};
  if (!::localtime_r(&t, &local)) return std::to_string(testTime);
  char text[64] = {};  // the longest date of the formats is 37 characters
  const std::size_t n = ::strftime_l(text, sizeof text, format, &local, cLocale);
  return std::string(text, n);
}

// A filter above 0 names field value filter - 1; the subtraction is on the filter (never
// INT_MIN there), since a stored field may hold any value, INT_MAX included.
bool PassesFilter(const ResultRecord& r, int32_t user, int32_t answer, int32_t topic) {
  const auto matches = [](int32_t filter, int32_t field) { return filter == 0 || (filter > 0 && field == filter - 1); };
  return (user == 0 || user == r.userSlot) && matches(answer, r.answerOption) && matches(topic, r.topic);
}

}  // namespace tallyview
