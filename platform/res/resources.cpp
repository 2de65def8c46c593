#include "platform/res/resources.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace platform::res {
namespace {

// Function-local so that a registrar running during static initialisation of another
// translation unit finds it constructed.
struct Store {
  std::vector<std::span<const Entry>> tables;
  std::set<int>                       hiddenModels;
  std::set<std::string>               hiddenBitmaps;  // lower case
};
Store& TheStore() {
  static Store s;
  return s;
}

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void RegisterResources(std::span<const Entry> table) { TheStore().tables.push_back(table); }

std::span<const uint8_t> FindModel(int id) {
  Store& s = TheStore();
  if (s.hiddenModels.count(id)) return {};
  // The latest table first, so that a test's table can stand in for the generated one.
  for (auto t = s.tables.rbegin(); t != s.tables.rend(); ++t)
    for (const Entry& e : *t)
      if (e.type == "XFILE" && e.id == id) return e.bytes;
  return {};
}

std::span<const uint8_t> FindBitmap(std::string_view name) {
  Store& s = TheStore();
  if (name.empty() || s.hiddenBitmaps.count(Lower(name))) return {};
  for (auto t = s.tables.rbegin(); t != s.tables.rend(); ++t)
    for (const Entry& e : *t)
      if (e.type == "BITMAP" && SameName(e.name, name)) return e.bytes;
  return {};
}

void HideModel(int id) { TheStore().hiddenModels.insert(id); }
void HideBitmap(std::string_view name) { TheStore().hiddenBitmaps.insert(Lower(name)); }
void RestoreAll() {
  TheStore().hiddenModels.clear();
  TheStore().hiddenBitmaps.clear();
}

}  // namespace platform::res
