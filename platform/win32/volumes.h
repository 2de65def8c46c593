// Drive and volume-label queries, as the tutor's disc finder asks them. Drive letters
// stand for mounted volumes: C: is the root file system (a fixed drive), D: onwards each
// labelled volume (/dev/disk/by-label, then the mount table), in order of mount folder,
// reported as CD-ROM drives because any of them may carry the product disc.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/win_types.h"

constexpr UINT DRIVE_UNKNOWN     = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_REMOVABLE   = 2;
constexpr UINT DRIVE_FIXED       = 3;
constexpr UINT DRIVE_REMOTE      = 4;
constexpr UINT DRIVE_CDROM       = 5;
constexpr UINT DRIVE_RAMDISK     = 6;

constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;

// Bit n set: drive letter 'A' + n is present.
DWORD GetLogicalDrives();
// root is "X:\" (or "X:"); DRIVE_NO_ROOT_DIR for a letter without a volume.
UINT  GetDriveTypeA(LPCSTR root);
// Copies the volume's label into label (FALSE when it does not fit or there is no
// volume); serial, maximum component length and flags are 0; the file-system name is
// the mount table's type.
BOOL  GetVolumeInformationA(LPCSTR root, LPSTR label, DWORD labelSize, DWORD* serial, DWORD* maxComponent,
                            DWORD* fsFlags, LPSTR fsName, DWORD fsNameSize);
// Kept for the caller's sake: nothing on this system shows a prompt for an empty drive.
UINT  SetErrorMode(UINT mode);

namespace platform {

struct MountedVolume {
  std::string label;
  std::string folder;  // mount point, without a trailing '/'
  std::string type;    // file-system type ("iso9660", "ext4", ...)
};

// The labelled volumes now mounted (or the seam's list), in order of folder.
std::vector<MountedVolume> MountedVolumes();
// The folder behind a drive root ("D:\"); empty for a letter without a volume.
std::string DriveFolder(std::string_view root);

namespace hooks {
// Replaces the system's mounted volumes (nullopt: the real ones again).
void SetMountedVolumes(std::optional<std::vector<MountedVolume>> volumes);
}  // namespace hooks

}  // namespace platform
