// A small FAT-family file system mounted for one test, for the files schools keep on a
// stick or a share without hard links: vfat where the kernel has it, else exFAT through
// FUSE. Needs root (the tests run as root); how() is empty when none can be mounted here.
// options (such as "uid=…,gid=…,fmask=…,dmask=…") are given to either mount.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

class FatMount {
 public:
  FatMount(const std::filesystem::path& image, const std::filesystem::path& at, std::string options = {})
      : at_(at), options_(std::move(options)) {
    std::filesystem::create_directories(at);
    const std::string img = "'" + image.string() + "'";
    if (Run("truncate -s 8M " + img + " && mkfs.vfat " + img) &&
        Run("mount -t vfat -o loop" + (options_.empty() ? "" : "," + options_) + " " + img + " '" + at_.string() + "'")) {
      how_ = "vfat";
      image_ = image;
      return;
    }
    if (!Run("truncate -s 8M " + img + " && mkfs.exfat " + img)) return;
    std::FILE* p = ::popen(("losetup -f --show " + img + " 2>/dev/null").c_str(), "r");
    char device[256] = {};
    if (p && std::fgets(device, sizeof device, p)) loop_ = std::string(device, std::strcspn(device, "\n"));
    if (p) ::pclose(p);
    if (!loop_.empty() && MountExfat()) how_ = "exfat (FUSE)";
  }
  ~FatMount() {
    std::error_code ec;
    std::filesystem::current_path(at_.parent_path(), ec);  // a folder in use cannot be unmounted
    if (!how_.empty()) Run("umount '" + at_.string() + "'");
    if (!loop_.empty()) Run("losetup -d '" + loop_ + "'");
  }
  FatMount(const FatMount&) = delete;
  FatMount& operator=(const FatMount&) = delete;
  const std::string& how() const { return how_; }

  // Unmounts and mounts again, as a stick taken out and put back; false when it failed.
  bool Remount() {
    if (how_.empty() || !Run("umount '" + at_.string() + "'")) return false;
    if (loop_.empty())
      return Run("mount -t vfat -o loop" + (options_.empty() ? "" : "," + options_) + " '" + image_.string() + "' '" +
                 at_.string() + "'");
    return MountExfat();
  }

 private:
  // Runs a shell command, quietly; true when it succeeded.
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
  bool MountExfat() {
    return Run("mount.exfat-fuse " + (options_.empty() ? "" : "-o " + options_ + " ") + "'" + loop_ + "' '" +
               at_.string() + "'");
  }

  std::filesystem::path at_, image_;
  std::string           options_, loop_, how_;
};
