// Windows file names on a case-sensitive file system (see layer.h).
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/win32/layer.h"

namespace platform {
namespace {

bool exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name without regard to case; empty when none.
std::string findNoCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string ResolvePath(std::string_view windowsName) {
  std::string plain(windowsName);
  for (char& ch : plain)
    if (ch == '\\') ch = '/';
  if (plain.empty() || exists(plain)) return plain;

  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= plain.size()) {
    size_t next = plain.find('/', pos);
    if (next == std::string::npos) next = plain.size();
    parts.emplace_back(plain.substr(pos, next - pos));
    pos = next + 1;
  }
  std::string result = plain.front() == '/' ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty()) continue;
    std::string candidate = result.empty() || result.back() == '/' ? result + part : result + "/" + part;
    if (part != "." && part != ".." && !exists(candidate)) {
      std::string match = findNoCase(result.empty() ? "." : result, part);
      if (match.empty()) {
        // Nothing matches: the folders found so far, then the rest as given, so that a file
        // made under a folder written in another case lands in that folder, as on Windows.
        for (size_t j = i; j < parts.size(); ++j)
          if (!parts[j].empty()) result += (result.empty() || result.back() == '/' ? "" : "/") + parts[j];
        return result;
      }
      candidate = result.empty() || result.back() == '/' ? result + match : result + "/" + match;
    }
    result = candidate;
  }
  return result;
}

}  // namespace platform
