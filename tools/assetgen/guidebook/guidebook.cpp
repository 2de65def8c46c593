// The viewer's help pages: one small HTML page per help context and contexts.tsv, which
// maps each context id to its page (an id not listed opens index.html).
#include <time.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "tallyview/captions.h"
#include "tallyview/record_text.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/guidebook/guidebook_pages.h"

namespace assetgen {
namespace {

// Closing comes before the test because buffered text may reach the disc only then; a failed open
// or write also stays recorded in the stream, so one check covers all three steps.
bool WriteText(const std::filesystem::path& file, std::string_view text, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// A constant instead of the clock keeps the example date the same in every run.
constexpr time_t EXAMPLE_TIME = 1000000000;  // Sunday 9 September 2001, 01:46 UTC

// Works on one character at a time and never looks at its own output, so the ampersand of a new
// entity is not escaped again. Bytes of multi-byte UTF-8 characters pass through unchanged.
std::string HtmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The text of one placeholder of the pages ("caption:ID", "list-date-example").
bool Placeholder(std::string_view key, std::string& out, std::string& error) {
  constexpr std::string_view CAPTION = "caption:";
  if (key.substr(0, CAPTION.size()) == CAPTION) {
    // A key without a leading number, such as "caption:x", is looked up as id 0.
    const std::string_view caption = tallyview::CaptionOf(std::atoi(std::string(key.substr(CAPTION.size())).c_str()));
    if (caption.empty()) {
      error = "no command caption for {" + std::string(key) + "}";
      return false;
    }
    out += "&quot;" + HtmlText(tallyview::PlainCaption(caption)) + "&quot;";
    return true;
  }
  if (key == "list-date-example") {
    tm utc{};
    ::gmtime_r(&EXAMPLE_TIME, &utc);
    // The list's blanks are doubled between the fields; HTML would show each run as one.
    out += "<span style=\"white-space: pre\">" + HtmlText(tallyview::FormatTime(utc, tallyview::LIST_TIME_FORMAT)) +
           "</span>";
    return true;
  }
  if (key == "file-messages") {
    out += "<table border=\"1\" cellpadding=\"3\">\n<tr><th>Message</th><th>Caption</th><th>What it means</th></tr>\n";
    for (const guidebook::FileMessage& m : guidebook::FILE_MESSAGES) {
      // Escaping must come before the line breaks are put in, or the br tags would show as text.
      // The meaning is added as it stands because it is HTML already.
      std::string text = HtmlText(m.text);
      for (std::size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "<br>");
      out += "<tr><td>&quot;" + text + "&quot;</td><td>" + HtmlText(m.caption) + "</td><td>" + m.meaning +
             "</td></tr>\n";
    }
    out += "</table>\n";
    return true;
  }
  error = "unknown placeholder {" + std::string(key) + "}";
  return false;
}

// Copies text up to each brace pair and lets Placeholder append the replacement, which is not
// scanned again. There is no escape for a literal opening brace. On failure, out may already hold
// the part before the fault.
bool Expand(std::string_view text, std::string& out, std::string& error) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t open = text.find('{', at);
    if (open == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
      error = "unclosed placeholder in the help pages";
      return false;
    }
    out += text.substr(at, open - at);
    if (!Placeholder(text.substr(open + 1, close - open - 1), out, error)) return false;
    at = close + 1;
  }
  return true;
}

// The title is expanded once and used twice, in the head and as the heading. It is not escaped, so
// it has to be valid HTML.
bool Page(const guidebook::HelpPage& page, std::string& html, std::string& error) {
  std::string title;
  if (!Expand(page.title, title, error)) return false;
  html += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n";
  html += "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>";
  html += title;
  html += "</title>\n</head>\n<body>\n<h1>";
  html += title;
  html += "</h1>\n";
  if (!Expand(page.body, html, error)) return false;
  // The string_view makes this a comparison of characters; two const char pointers would compare
  // addresses.
  if (page.file != std::string_view("index.html")) html += "<p><a href=\"index.html\">Contents</a></p>\n";
  html += "</body>\n</html>\n";
  return true;
}

}  // namespace

bool GenerateGuidebook(const std::filesystem::path& outDir, std::string& error) {
  const std::filesystem::path dir = outDir / "play" / "guidebook";
  std::error_code ec;
  // Directories that already exist are no error, so a second run writes over the earlier pages.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  for (const guidebook::HelpPage& page : guidebook::PAGES) {
    std::string html;
    if (!Page(page, html, error) || !WriteText(dir / page.file, html, error)) return false;
  }
  std::string contexts;
  for (const guidebook::HelpContext& c : guidebook::CONTEXTS) {
    contexts += std::to_string(c.id);
    contexts += '\t';
    contexts += c.file;
    contexts += '\n';
  }
  // Written last: when a page fails, the function has returned before touching the context table,
  // though earlier pages are already on disc.
  return WriteText(dir / "contexts.tsv", contexts, error);
}

}  // namespace assetgen
