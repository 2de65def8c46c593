// Mounted volumes as drive letters (see volumes.h).
#include "platform/win32/volumes.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace platform {
namespace {

// Holds the list that SetMountedVolumes puts in place of the system's volumes, under a lock that
// MountedVolumes takes as well. An unset optional means the system is asked; a set but empty list
// means there are no labelled volumes at all.
struct VolumeState {
  std::mutex lock;
  std::optional<std::vector<MountedVolume>> substitute;
};
VolumeState& volumeState() {
  static VolumeState s;
  return s;
}

// udev writes unsafe label characters as "\xNN".
std::string decodeLabel(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    // Needs the backslash, the 'x' and two hex digits all inside the string: "MY\x20DISC" becomes
    // "MY DISC". Anything else is copied as it stands.
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      out.push_back(static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16)));
      // The loop's own ++i steps over the fourth character of the escape.
      i += 3;
    } else {
      out.push_back(name[i]);
    }
  }
  return out;
}

// The mount table writes space, tab, newline and backslash as "\ooo".
std::string decodeMountField(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() + 0 && std::isdigit(static_cast<unsigned char>(field[i + 1])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 2])) && std::isdigit(static_cast<unsigned char>(field[i + 3]))) {
      out.push_back(static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8)));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

// Follows links to one canonical path, so that a by-label link and a device from the mount table
// can be compared. Empty when the path cannot be resolved.
std::string realPath(const std::string& path) {
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

std::vector<MountedVolume> systemVolumes() {
  // Label of each block device.
  std::map<std::string, std::string> labelOfDevice;
  const char* byLabel = "/dev/disk/by-label";
  if (DIR* d = ::opendir(byLabel)) {
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::string dev = realPath(std::string(byLabel) + "/" + e->d_name);
      // Links that do not resolve are left out, so the map has no empty key and a mount source
      // that fails to resolve below finds no label.
      if (!dev.empty()) labelOfDevice[dev] = decodeLabel(e->d_name);
    }
    ::closedir(d);
  }
  std::vector<MountedVolume> out;
  std::ifstream mounts("/proc/self/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string dev, folder, type;
    // Volumes with a device path as source go on; entries such as proc or tmpfs stop here.
    if (!(fields >> dev >> folder >> type) || dev.empty() || dev[0] != '/') continue;
    auto it = labelOfDevice.find(realPath(decodeMountField(dev)));
    if (it == labelOfDevice.end()) continue;
    folder = decodeMountField(folder);
    if (folder == "/") continue;  // drive C:
    // A folder that is listed twice keeps its first entry and so takes one letter.
    if (std::none_of(out.begin(), out.end(), [&](const MountedVolume& v) { return v.folder == folder; }))
      out.push_back({it->second, folder, type});
  }
  return out;
}

// Drive letter of a root such as "D:\"; 0 when it is not one.
char letterOf(const char* root) {
  if (!root || !std::isalpha(static_cast<unsigned char>(root[0])) || root[1] != ':') return 0;
  // The tests run left to right, so no character after the terminator is read. "d:" and "D:/" give
  // 'D'; "D:\disc" gives 0.
  if (root[2] != '\0' && !((root[2] == '\\' || root[2] == '/') && root[3] == '\0')) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(root[0])));
}

constexpr char kFirstVolumeLetter = 'D';

// The volume behind a letter: C: is "/", D:.. the list's entries.
std::optional<MountedVolume> volumeOf(char letter) {
  if (letter == 'C') return MountedVolume{"", "/", ""};
  // 'A', 'B' and the 0 that letterOf returns for a bad root all lie below 'D', so they end here.
  if (letter < kFirstVolumeLetter || letter > 'Z') return std::nullopt;
  std::vector<MountedVolume> all = MountedVolumes();
  // 'E' - 'D' is 1, the second entry. The list is read afresh on each call, so a letter follows
  // the folders mounted at that moment.
  size_t index = static_cast<size_t>(letter - kFirstVolumeLetter);
  if (index >= all.size()) return std::nullopt;
  return all[index];
}

}  // namespace

std::vector<MountedVolume> MountedVolumes() {
  std::vector<MountedVolume> out;
  {
    VolumeState& s = volumeState();
    std::lock_guard g(s.lock);
    if (s.substitute) out = *s.substitute;
  }
  // The mutex is not recursive, so the first guard must be gone before this one is taken. An empty
  // result can also come from an empty substitute, hence the second look at it.
  if (out.empty()) {
    VolumeState& s = volumeState();
    std::lock_guard g(s.lock);
    if (!s.substitute) out = systemVolumes();
  }
  for (MountedVolume& v : out)
    while (v.folder.size() > 1 && v.folder.back() == '/') v.folder.pop_back();
  // Sorted after the trimming, because the final folder names decide the letters.
  std::stable_sort(out.begin(), out.end(), [](const MountedVolume& a, const MountedVolume& b) { return a.folder < b.folder; });
  // D to Z is 23 letters. Volumes past that, the last in folder order, are dropped, which also
  // keeps the shift in GetLogicalDrives at bit 25 or lower.
  if (out.size() > static_cast<size_t>('Z' - kFirstVolumeLetter + 1)) out.resize('Z' - kFirstVolumeLetter + 1);
  return out;
}

std::string DriveFolder(std::string_view root) {
  // letterOf needs a terminated string, which a string_view does not promise.
  std::string r(root);
  auto v = volumeOf(letterOf(r.c_str()));
  return v ? v->folder : std::string();
}

namespace hooks {
void SetMountedVolumes(std::optional<std::vector<MountedVolume>> volumes) {
  VolumeState& s = volumeState();
  std::lock_guard g(s.lock);
  s.substitute = std::move(volumes);
}
}  // namespace hooks

}  // namespace platform

DWORD GetLogicalDrives() {
  DWORD mask = 1u << ('C' - 'A');
  size_t n = platform::MountedVolumes().size();
  // D: is bit 3, so two volumes give 0x04 | 0x08 | 0x10 = 0x1C.
  for (size_t i = 0; i < n; ++i) mask |= 1u << (platform::kFirstVolumeLetter - 'A' + i);
  return mask;
}

UINT GetDriveTypeA(LPCSTR root) {
  char letter = platform::letterOf(root);
  if (letter == 'C') return DRIVE_FIXED;
  return platform::volumeOf(letter) ? DRIVE_CDROM : DRIVE_NO_ROOT_DIR;
}

BOOL GetVolumeInformationA(LPCSTR root, LPSTR label, DWORD labelSize, DWORD* serial, DWORD* maxComponent,
                           DWORD* fsFlags, LPSTR fsName, DWORD fsNameSize) {
  auto v = platform::volumeOf(platform::letterOf(root));
  if (!v) return FALSE;
  if (label) {
    // The size counts the terminator: "DISC" needs 5. C: has an empty label and needs 1.
    if (v->label.size() + 1 > labelSize) return FALSE;
    std::memcpy(label, v->label.c_str(), v->label.size() + 1);
  }
  if (fsName) {
    // Returning here leaves the label already filled in, so callers must go by the result.
    if (v->type.size() + 1 > fsNameSize) return FALSE;
    std::memcpy(fsName, v->type.c_str(), v->type.size() + 1);
  }
  if (serial) *serial = 0;
  if (maxComponent) *maxComponent = 255;
  if (fsFlags) *fsFlags = 0;
  return TRUE;
}

UINT SetErrorMode(UINT mode) {
  static UINT current = 0;
  UINT previous = current;
  current = mode;
  return previous;
}
