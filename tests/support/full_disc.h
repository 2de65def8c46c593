// A small tmpfs mounted for one test, and filled to its last page on request, for writes on
// a full disc. Needs root (the tests run as root); Mounted() is false where it cannot be.
#pragma once

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <vector>

class FullDisc {
 public:
  explicit FullDisc(std::filesystem::path at) : at_(std::move(at)) {
    std::filesystem::create_directories(at_);
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~FullDisc() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);  // also while a test still stands in it
  }
  FullDisc(const FullDisc&) = delete;
  FullDisc& operator=(const FullDisc&) = delete;
  bool Mounted() const { return mounted_; }

  // Takes all the room that is left with a file of its own, until Free.
  void Fill() const {
    std::ofstream fill(at_ / FILLER, std::ios::binary);
    const std::vector<char> block(4096, 'x');
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
    }
  }
  void Free() const { std::filesystem::remove(at_ / FILLER); }

 private:
  static constexpr const char* FILLER = "filler";
  std::filesystem::path at_;
  bool                  mounted_ = false;
};
