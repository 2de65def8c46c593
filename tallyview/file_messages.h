// What the viewer says about the results file: the document's load and save messages, in
// one place, so that the help page on the results file (tools/assetgen/guidebook) quotes
// them as the boxes show them. Without Qt, for the generator.
#pragma once

#include <string>
#include <string_view>

namespace tallyview {

// At start ("Information", or "Warning!" for the creation).
inline constexpr std::string_view MSG_NO_FILE = "No results database file. Creating a new one with no records!";
inline constexpr std::string_view MSG_CANNOT_CREATE =
    "Cannot even create a database file! Recommend you check read-write status";
inline constexpr std::string_view MSG_NO_RECORDS = "Results file exits but contains no records";
inline constexpr std::string_view MSG_TOO_MANY = "Error: Results file contains more records than the maximum allowed";
// Followed by a line with the reason in brackets where one is known.
inline constexpr std::string_view MSG_CANNOT_READ = "Unable to read results database";
// The reason for a file longer than the header and the most records a results file holds.
inline constexpr std::string_view REASON_TOO_LONG = "the file is too long to be a results file";
inline constexpr std::string_view MSG_BAD_HEADER = "Bad Test Record Database header!";

// Shown when an operation would read or write records that were not loaded.
inline constexpr std::string_view MSG_NOT_LOADED =
    "The results database could not be loaded, so it cannot be changed, printed or exported.";
// Shown when a save found the file changed in a way it cannot merge, and took the file's
// content instead of the change.
inline constexpr std::string_view MSG_CHANGED_OUTSIDE =
    "The results database was changed by another program, so your change was not saved.\n"
    "The list now shows what the file holds: please make the change again.";
// Followed by the reason where the disc is full (what the teacher can mend at once).
inline constexpr std::string_view MSG_SAVE_FAILED = "Error saving database";

// A message with the reason on a second line, in brackets.
inline std::string WithReasonLine(std::string_view text, std::string_view reason) {
  return std::string(text).append("\n(").append(reason).append(")");
}

// After a deletion whose save took in results the tutor stored since the file was read
// ("Information"): n of them, n > 0.
inline std::string KeptResultsText(int n) {
  return n == 1 ? std::string("1 new test result was stored by the tutor after the list was shown, and has been kept.")
                : std::to_string(n) + " new test results were stored by the tutor after the list was shown, and have "
                                      "been kept.";
}

}  // namespace tallyview
