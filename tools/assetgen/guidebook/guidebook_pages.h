// The texts of the viewer's help pages and the context ids that open them; written out by
// GenerateGuidebook. Names of menus, buttons and messages are quoted as the viewer shows them:
// "{caption:ID}" stands for the quoted caption of the viewer's command ID as its menu shows it,
// "{list-date-example}" for an example date as the viewer's list writes it, "{file-messages}"
// for the table of FILE_MESSAGES.
#pragma once

#include <array>
#include <string_view>

#include "records/results_file.h"
#include "tallyview/file_messages.h"
#include "tallyview/messages.h"

namespace assetgen::guidebook {

// One page as Page assembles it. Title and body both pass through Expand, which treats every
// opening brace as the start of a placeholder, so neither may contain a brace for any other
// purpose, such as a style rule. An unknown or unclosed placeholder stops the whole generation
// with an error.
struct HelpPage {
  // File name inside the guidebook folder, and also the target that links in other pages and the
  // rows of CONTEXTS use, so a rename has to be made in all three places. The name "index.html" is
  // special: Page leaves out the link back to the contents for it. Two entries with one name would
  // leave only the later page, since writing truncates the file.
  const char* file;
  // HTML text, not plain text: an ampersand or an angle bracket must be written as an entity. As
  // it also lands in the title element, which holds no tags, only the caption placeholder suits
  // it; the other two expand to a span or a table.
  const char* title;
  // Page supplies the document head, the h1 heading, the link to the contents and the closing
  // tags, so the body starts below the heading, with h2 as its highest heading. A caption
  // placeholder brings its own quotation marks, and the text must not add any: {caption:7008}
  // becomes the caption between two quote entities. The date example comes without them, which is
  // why index.html puts them round it.
  const char* body;  // HTML 4 body content after the heading
};

// One row of contexts.tsv. Several ids may share a page, so the id is the key and the file name
// may repeat.
struct HelpContext {
  // Written in decimal, followed by a tab. Each id should occur once, since the generator copies
  // the rows without merging or sorting them.
  unsigned    id;
  // Must be the file name of an entry in PAGES. The two tables are written out independently, so a
  // page that is renamed or dropped has to be followed up here by hand.
  const char* file;
};

// Each entry becomes one file, written in this order, though the order does not affect the reader:
// pages are reached through links and CONTEXTS. A new page therefore needs an entry here, a link
// from index.html or another page, and a row in CONTEXTS if the viewer is to open it directly. The
// pieces of a body are adjacent string literals that the compiler joins without a separator, so a
// piece that ends in the middle of a sentence must keep its trailing space. Captions are looked up
// by command id during generation, so an id without a caption fails there instead of giving a page
// with a gap.
inline constexpr HelpPage PAGES[] = {
    {"index.html", "Tallyview Help",
     "<p>Tallyview lists the results of the tests that pupils take in Numeraid on Zephyrstead. "
     "Each finished test adds one record to the results file &quot;results.dat&quot;; Tallyview reads that "
     "file when it starts and shows one line per record.</p>\n"
     "<h2>The list</h2>\n"
     "<p>The list has seven columns:</p>\n"
     "<table border=\"1\" cellpadding=\"3\">\n"
     "<tr><th>Column</th><th>What it shows</th></tr>\n"
     "<tr><td>Time and Date of Test</td><td>when the test ended, for example "
     "&quot;{list-date-example}&quot;</td></tr>\n"
     "<tr><td>User</td><td>the name of the pupil's user slot</td></tr>\n"
     "<tr><td>Folder</td><td>the test folder, &quot;Tests1&quot; to &quot;Tests6&quot;</td></tr>\n"
     "<tr><td>Topic</td><td>the topic of the test, such as &quot;Addition&quot;</td></tr>\n"
     "<tr><td>Test No</td><td>the number of the test, 1 to 9</td></tr>\n"
     "<tr><td>Score</td><td>the answers that were right</td></tr>\n"
     "<tr><td>Total</td><td>the questions asked</td></tr>\n"
     "</table>\n"
     "<p>Only the records that pass the three filters of the filter bar are listed; "
     "&quot;Records&quot; shows how many.</p>\n"
     "<h2>Exporting</h2>\n"
     "<p>{caption:32777} in the File menu writes the listed records to the text file "
     "&quot;resultex.txt&quot; in the folder Tallyview was started in. You choose what goes between the "
     "fields: a tab, a semicolon, a space or a comma.</p>\n"
     "<h2>More help</h2>\n"
     "<ul>\n"
     "<li><a href=\"ctx-102436.html\">The filter bar</a></li>\n"
     "<li><a href=\"ctx-102437.html\">Changing user names and deleting records</a></li>\n"
     "<li><a href=\"ctx-102433.html\">Printing the report</a></li>\n"
     "<li><a href=\"ctx-102435.html\">The results file</a></li>\n"
     "<li><a href=\"ctx-102438.html\">The tool bar</a></li>\n"
     "<li><a href=\"ctx-123206.html\">Help on the tutor</a></li>\n"
     "<li><a href=\"tutor.html\">Numeraid on Zephyrstead, the tutor</a></li>\n"
     "</ul>\n"},

    {"tutor.html", "Numeraid on Zephyrstead",
     "<p>Numeraid on Zephyrstead is the arithmetic tutor whose results Tallyview shows. It opens in a room on "
     "a space station: a robot teacher walks about the room, and a large board on the wall shows the lessons "
     "and the tests. The control panel's buttons and single keys choose what the tutor does.</p>\n"
     "<h2>Starting</h2>\n"
     "<p>Start the tutor from its folder. After the loading screen the camera flies into the station, tours "
     "the room and the robot welcomes the pupil on the board. Esc ends the tutor at any time.</p>\n"
     "<h2>Modes and keys</h2>\n"
     "<table border=\"1\" cellpadding=\"3\">\n"
     "<tr><th>Key</th><th>What it does</th></tr>\n"
     "<tr><td>H</td><td>help mode: the ten help topics; Alt with a number key (or a keypad digit) opens "
     "topic 1 to 9, Alt+0 topic 10</td></tr>\n"
     "<tr><td>L</td><td>learn mode: the lessons and workouts of Addition; a keypad digit chooses one</td></tr>\n"
     "<tr><td>T</td><td>test mode: a keypad digit 1 to 9 chooses the test</td></tr>\n"
     "<tr><td>K</td><td>the keyboard guide</td></tr>\n"
     "<tr><td>O</td><td>off: leaves the mode and lets the pupil walk about the room</td></tr>\n"
     "<tr><td>A</td><td>flies back to the view of the board</td></tr>\n"
     "<tr><td>S</td><td>switches the mouse between looking about and pointing</td></tr>\n"
     "<tr><td>C</td><td>flies the camera to another view of the room</td></tr>\n"
     "<tr><td>V</td><td>changes the colour scheme</td></tr>\n"
     "<tr><td>D</td><td>changes the depth of the board's letters</td></tr>\n"
     "<tr><td>G</td><td>changes the style of the answer grid</td></tr>\n"
     "<tr><td>M</td><td>switches between automatic and manual answers</td></tr>\n"
     "<tr><td>F</td><td>in test mode, before a test: the next test folder</td></tr>\n"
     "<tr><td>Esc</td><td>ends the tutor</td></tr>\n"
     "</table>\n"
     "<p>The cursor keys or the mouse move the pupil about the room when no mode is on.</p>\n"
     "<h2>Lessons</h2>\n"
     "<p>The topic Addition has nine lessons: the contents, an introduction, the equals sign, adding to 4, "
     "adding to 20, using columns and helpful tips, then two workouts with random sums to answer.</p>\n"
     "<h2>Taking a test</h2>\n"
     "<ol>\n"
     "<li>Press T and choose the test with 1 to 9.</li>\n"
     "<li>Press Space: the first question appears on the board.</li>\n"
     "<li>Type the answer, or drag the digits to the answer field with the mouse; the right mouse button "
     "places carry digits.</li>\n"
     "<li>Press Return to give the answer (with automatic answers a right answer is taken at once); Tab moves "
     "between answer lines.</li>\n"
     "<li>Each answer gets a tick or a cross; after the last question the board shows the score and the robot "
     "says it.</li>\n"
     "</ol>\n"
     "<p>When the settings store results, each finished test is added to &quot;results.dat&quot;, which "
     "Tallyview reads.</p>\n"},

    {"ctx-123206.html", "Help Topics for Numeraid on Zephyrstead",
     "<p>The command {caption:32776} in the Help menu, and its button on the "
     "tool bar, open the help on the tutor itself: its modes, keys, lessons and tests.</p>\n"
     "<p><a href=\"tutor.html\">Open the help on the tutor</a></p>\n"},

    {"ctx-102433.html", "Printing the report",
     "<p>The File menu prints the listed records as a report:</p>\n"
     "<ul>\n"
     "<li>{caption:57607} (Ctrl+P) prints the report;</li>\n"
     "<li>{caption:57609} shows the pages on the screen first;</li>\n"
     "<li>{caption:57606} chooses the printer and the paper;</li>\n"
     "<li>{caption:32775}: when it is ticked the report is printed as a ruled grid, "
     "otherwise as plain lines.</li>\n"
     "</ul>\n"
     "<p>The report holds the records that pass the filters, in the order they were stored. Each page has the "
     "date and the filters at the top and the page number at the foot.</p>\n"},

    {"ctx-102435.html", "The results file",
     "<p>Tallyview shows the file &quot;results.dat&quot; in the folder it is started in (or a results file "
     "named when it is started). The tutor adds a record to it after each finished test.</p>\n"
     "<p>Tallyview reads the whole file when it starts; when the tutor is storing a result just then, it waits "
     "up to two seconds for it. When there is no file, it creates one with no records "
     "and the user slots &quot;View All Users&quot;, &quot;Free Slot No 1&quot; .. &quot;Free Slot No 32&quot;.</p>\n"
     "<p>Every change is saved at once; there is no Save command.</p>\n"
     "<h2>Messages</h2>\n"
     "<p>What Tallyview can say about the results file, and what it means:</p>\n"
     "{file-messages}"
     "<p>Whenever the file could not be read, Tallyview lists nothing and never writes over the file, "
     "so that no result is lost.</p>\n"},

    {"ctx-102436.html", "The filter bar",
     "<p>The filter bar above the list chooses which records are listed:</p>\n"
     "<ul>\n"
     "<li>&quot;Records&quot;: how many records are listed;</li>\n"
     "<li>&quot;Name&quot;: one user slot, or all users;</li>\n"
     "<li>{caption:7008}: renames the user slot chosen under &quot;Name&quot;;</li>\n"
     "<li>&quot;Topic&quot;: &quot;All Topics&quot; or one of the nine topics;</li>\n"
     "<li>&quot;Answer&quot;: &quot;All answer options&quot;, &quot;Auto answer option&quot; or &quot;Manual "
     "answer option&quot;.</li>\n"
     "</ul>\n"
     "<p>The list, the printed report and the export all follow the filters. {caption:59425} in "
     "the View menu shows or hides the filter bar.</p>\n"},

    {"ctx-102437.html", "Changing user names and deleting records",
     "<h2>User names</h2>\n"
     "<p>Choose a user slot under &quot;Name&quot;, then {caption:32771} in the Edit menu (or the "
     "{caption:7008} button). A name may have up to 26 characters. The first slot, which stands "
     "for all users, cannot be renamed.</p>\n"
     "<h2>Deleting records</h2>\n"
     "<ul>\n"
     "<li>{caption:32772} deletes every record;</li>\n"
     "<li>{caption:32773} deletes the records the filters list;</li>\n"
     "<li>{caption:32774} deletes the first records stored: 1 to 1000, 10 are offered;</li>\n"
     "<li>a click with the right mouse button on a line deletes that one record.</li>\n"
     "</ul>\n"
     "<p>Every deletion asks first, and every change is saved at once.</p>\n"},

    {"ctx-102438.html", "The tool bar",
     "<p>The tool bar's buttons, from the left:</p>\n"
     "<ul>\n"
     "<li>lined report: pressed, the report is printed as a ruled grid;</li>\n"
     "<li>print: prints the report;</li>\n"
     "<li>help: opens these help pages;</li>\n"
     "<li>tutor help: opens the help on Numeraid on Zephyrstead;</li>\n"
     "<li>context help: click it, then click a command or a bar to read about it.</li>\n"
     "</ul>\n"
     "<p>{caption:59392} and {caption:59393} in the View menu show or hide the tool bar "
     "and the status bar.</p>\n"},
};

// Every message the viewer shows about the results file, in the order a teacher may meet them.
struct FileMessage {
  // Plain text, escaped when the table is written. A view holds no characters of its own, so it
  // has to refer to text that lives as long as the table, such as the viewer's caption constants;
  // a temporary string would leave it dangling.
  std::string_view caption;
  // Plain text too, so quotes and angle brackets are written as they are and escaped later. It is
  // an owning string because some rows are put together at run time from a message and a reason.
  // Each newline in it becomes a line break in the table cell.
  std::string      text;  // as the box shows it; a second line gives the reason
  // HTML, unlike the two fields above: it goes into the cell unescaped, so quotes are written as
  // entities. It is added while a placeholder is being replaced, and that output is not scanned
  // again, so a placeholder in here would appear literally on the page.
  const char*      meaning;
};

// Builds a message from the same reason texts and the same joining function that the viewer's side
// provides, so a reworded reason reaches the help page without an edit here. It takes a FileError;
// a reason that exists only as a text constant, such as REASON_TOO_LONG, goes to WithReasonLine
// directly.
inline std::string WithReason(std::string_view text, records::FileError reason) {
  return tallyview::WithReasonLine(text, records::DescribeError(reason));
}

// The rows appear in the help table in this order. One message may have several rows:
// MSG_CANNOT_READ stands here five times with a reason and once without, and the second line tells
// them apart. Message texts follow the viewer's constants, but figures in the meanings are typed
// by hand: the 1281 records, the two seconds, and the "here 2" that must match the argument of
// KeptResultsText(2). The strings are built during start-up, not at compile time, so the table
// should not be read from another static object's initialiser.
inline const FileMessage FILE_MESSAGES[] = {
    {tallyview::CAPTION_INFORMATION, std::string(tallyview::MSG_NO_FILE),
     "there was no file (or it was empty) when Tallyview started, and a new one with no records was made."},
    {tallyview::CAPTION_WARNING, std::string(tallyview::MSG_CANNOT_CREATE),
     "there was no file, and the folder does not let Tallyview make one."},
    {tallyview::CAPTION_INFORMATION, std::string(tallyview::MSG_NO_RECORDS),
     "no test has been stored yet. The user names can be changed all the same."},
    {tallyview::CAPTION_INFORMATION, std::string(tallyview::MSG_TOO_MANY),
     "the file says it holds more than 1281 records, more than a results file can."},
    {tallyview::CAPTION_INFORMATION, WithReason(tallyview::MSG_CANNOT_READ, records::FileError::Locked),
     "the tutor or another Tallyview kept the file for more than two seconds while Tallyview started. Start "
     "Tallyview again when the tutor has stored its result."},
    {tallyview::CAPTION_INFORMATION, tallyview::WithReasonLine(tallyview::MSG_CANNOT_READ, tallyview::REASON_TOO_LONG),
     "the file is longer than a results file can be, even past the records it counts: it is damaged, or it "
     "is not a results file."},
    {tallyview::CAPTION_INFORMATION, WithReason(tallyview::MSG_CANNOT_READ, records::FileError::Permission),
     "you may not read the file: ask whoever looks after the computer."},
    {tallyview::CAPTION_INFORMATION, WithReason(tallyview::MSG_CANNOT_READ, records::FileError::NotRegular),
     "the name &quot;results.dat&quot; belongs to a folder or a device, not to a file."},
    {tallyview::CAPTION_INFORMATION, WithReason(tallyview::MSG_CANNOT_READ, records::FileError::Io),
     "the disc could not read the file. Nothing in it was changed: start Tallyview again when the disc or "
     "the share works."},
    {tallyview::CAPTION_INFORMATION, std::string(tallyview::MSG_CANNOT_READ),
     "the file ends before the records it counts, or its first record is empty: it is damaged."},
    {tallyview::CAPTION_INFORMATION, std::string(tallyview::MSG_NOT_LOADED),
     "after one of the messages above, changes, printing and exporting are refused, so that the file is "
     "never written over."},
    {tallyview::APP_TITLE, std::string(tallyview::MSG_BAD_HEADER),
     "a user name in the file is longer than the file allows; it is shown as &quot;Unknown Name&quot;, which "
     "is stored with the next change."},
    {tallyview::APP_TITLE, std::string(tallyview::MSG_CHANGED_OUTSIDE),
     "another Tallyview, or the tutor replacing the newest record of a full file, changed the file after "
     "Tallyview read it, in a way your change cannot be joined with. Nothing was written: the list shows the "
     "file as it is now, and you can make the change again."},
    {tallyview::APP_TITLE, std::string(tallyview::MSG_SAVE_FAILED),
     "the change could not be written: the file was in use for more than two seconds, or the disc or the "
     "folder refused it. The list keeps the change; the next change tries to save both."},
    {tallyview::APP_TITLE, WithReason(tallyview::MSG_SAVE_FAILED, records::FileError::DiscFull),
     "the disc has no room for the change. Nothing was written: the file is as it was. The list keeps the "
     "change; once there is room on the disc, the next change saves both."},
    {tallyview::CAPTION_INFORMATION, tallyview::KeptResultsText(2),
     "while you deleted all the records, or those displayed, the tutor stored new results (here 2). They were "
     "not deleted, and are in the list."},
};

// Copied row by row into contexts.tsv. The ids 98307 to 98313 are each 65536 above the command ids
// 32771 to 32777 whose captions the pages quote, and each opens a page that deals with that
// command: 98311 less 65536 is 32775, the ruled grid option, explained on the printing page. From
// 102433 on, the id is repeated in the file name, so the two should be changed together. Ids left
// out, such as 102434, fall back to index.html; 98313 is listed although it opens that page as
// well.
inline constexpr HelpContext CONTEXTS[] = {
    {98307, "ctx-102437.html"},  {98308, "ctx-102437.html"},  {98309, "ctx-102437.html"},
    {98310, "ctx-102437.html"},  {98311, "ctx-102433.html"},  {98312, "tutor.html"},
    {98313, "index.html"},       {102433, "ctx-102433.html"}, {102435, "ctx-102435.html"},
    {102436, "ctx-102436.html"}, {102437, "ctx-102437.html"}, {102438, "ctx-102438.html"},
    {123206, "ctx-123206.html"},
};

}  // namespace assetgen::guidebook
