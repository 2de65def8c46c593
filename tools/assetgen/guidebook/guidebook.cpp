// The viewer's help pages: one small HTML page per help context and contexts.tsv, which
// maps each context id to its page (an id not listed opens index.html).
#include <fstream>
#include <string_view>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/guidebook/guidebook_pages.h"

namespace assetgen {
namespace {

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

std::string Page(const guidebook::HelpPage& page) {
  std::string html;
  html += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n";
  html += "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>";
  html += page.title;
  html += "</title>\n</head>\n<body>\n<h1>";
  html += page.title;
  html += "</h1>\n";
  html += page.body;
  if (page.file != std::string_view("index.html")) html += "<p><a href=\"index.html\">Contents</a></p>\n";
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace

bool GenerateGuidebook(const std::filesystem::path& outDir, std::string& error) {
  const std::filesystem::path dir = outDir / "play" / "guidebook";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  for (const guidebook::HelpPage& page : guidebook::PAGES)
    if (!WriteText(dir / page.file, Page(page), error)) return false;
  std::string contexts;
  for (const guidebook::HelpContext& c : guidebook::CONTEXTS) {
    contexts += std::to_string(c.id);
    contexts += '\t';
    contexts += c.file;
    contexts += '\n';
  }
  return WriteText(dir / "contexts.tsv", contexts, error);
}

}  // namespace assetgen
