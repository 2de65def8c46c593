// Shared by the viewer's tests: a writer of results files case by case, a recorder of the
// message boxes, and a scratch folder that becomes the current directory.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QRect>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "records/results_file.h"
#include "tallyview/main_frame.h"
#include "tallyview/messages.h"
#include "tallyview/resource_ids.h"
#include "tallyview/user_name_dlg.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_folder.h"

// A failed check names a rectangle, not its bytes. Here, so that every test program's
// printer of QRect is this one (the linker keeps one of them).
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

namespace viewer_test {

namespace fs = std::filesystem;

// A results file as the tutor writes it; Bytes() writes every record of recs whatever
// the header's count says, so that files that lie about their count can be made.
struct ResultsFixture {
  ResultsHeader             header;
  std::vector<ResultRecord> recs;

  ResultsFixture() {
    records::SetUserName(header, 0, "View All Records");
    for (int k = 1; k < RESULTS_NAME_SLOTS; ++k) records::SetUserName(header, k, "Free Slot No " + std::to_string(k));
  }
  // n records with fields varied by position, the count set to n.
  static ResultsFixture WithRecords(int n) {
    ResultsFixture f;
    for (int i = 0; i < n; ++i) f.recs.push_back(Record(i));
    f.header.recordCount = n;
    return f;
  }
  static ResultRecord Record(int i) {
    ResultRecord r;
    r.marker = RESULT_RECORD_MARKER;
    r.testTime = 1000000000 + i * 86400 + i * 617;
    r.userSlot = 1 + i % 5;
    r.topic = (i % 7 == 3) ? 4 : 2;
    r.testNumber = 1 + i % 9;
    r.total = 10;
    r.score = (i * 7) % 11;
    r.folder = i % 3;
    r.answerOption = (i / 2) % 2;
    r.reserved = i;
    return r;
  }
  std::vector<std::byte> Bytes() const {
    std::vector<std::byte> out;
    const auto h = records::EncodeHeader(header);
    out.insert(out.end(), h.begin(), h.end());
    for (const ResultRecord& r : recs) {
      const auto b = records::EncodeRecord(r);
      out.insert(out.end(), b.begin(), b.end());
    }
    return out;
  }
};

using ::ReadBytes;
using ::WriteBytes;

// The file the viewer creates: count 0, "View All Users", "Free Slot No k", zeros elsewhere.
inline std::vector<std::byte> CreatedFile() {
  std::vector<std::byte> out(932, std::byte{0});
  std::memcpy(out.data() + 8, "View All Users", 14);
  for (int k = 1; k <= 32; ++k) {
    const std::string name = "Free Slot No " + std::to_string(k);
    std::memcpy(out.data() + 8 + 28 * k, name.data(), name.size());
  }
  return out;
}

// A file's size and modification time: what a run that leaves the file alone keeps.
struct Stamp {
  off_t size;
  long  mtimeNs;
  bool operator==(const Stamp&) const = default;
};
inline Stamp StampOf(const fs::path& path) {
  struct stat st{};
  ::stat(path.c_str(), &st);
  return {st.st_size, st.st_mtim.tv_sec * 1000000000L + st.st_mtim.tv_nsec};
}

// A FIFO at path. A reader that opens it blocks until a writer comes; after blockMs one comes
// (and leaves at once) for every reader, so that a fault fails on the time taken, not by
// hanging the test.
class Fifo {
 public:
  Fifo(const fs::path& path, int blockMs) : path_(path) {
    made_ = ::mkfifo(path.c_str(), 0644) == 0;
    if (made_)
      watchdog_ = std::thread([this, blockMs] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(blockMs);
        while (!done_) {
          if (std::chrono::steady_clock::now() >= until)
            if (const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      });
  }
  ~Fifo() {
    done_ = true;
    if (watchdog_.joinable()) watchdog_.join();
  }
  bool Made() const { return made_; }

 private:
  fs::path          path_;
  bool              made_ = false;
  std::atomic<bool> done_{false};
  std::thread       watchdog_;
};

// Renames slot to name as the "Edit User Name" button does, the dialog answering name.
inline void RenameWithButton(tallyview::CMainFrame* frame, int slot, const QString& name) {
  tallyview::SetUserNameAsker([name](QWidget*, const QString&) { return std::optional<QString>(name); });
  frame->UserCombo()->setCurrentIndex(slot);
  emit frame->UserCombo()->activated(slot);
  frame->OnCommand(tallyview::IDC_EDIT_USER_NAME);
}

// Records every message box (answering OK or Yes) in a scratch current directory.
class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder("tallyview");
    oldCwd_ = fs::current_path();
    fs::current_path(dir_);
    tallyview::SetMessageHandler([this](const tallyview::Message& m) {
      messages_.push_back(m);
      return m.buttons == tallyview::MessageButtons::YesNo ? tallyview::MessageResult::Yes
                                                           : tallyview::MessageResult::Ok;
    });
  }
  void TearDown() override {
    tallyview::SetUserNameAsker({});
    tallyview::SetMessageHandler({});
    fs::current_path(oldCwd_);
    fs::remove_all(dir_);
  }
  // "caption|text" of every box so far, and forget them.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> out;
    for (const auto& m : messages_) out.push_back(m.caption + "|" + m.text);
    messages_.clear();
    return out;
  }
  fs::path Path() const { return dir_ / "results.dat"; }

  fs::path dir_, oldCwd_;
  std::vector<tallyview::Message> messages_;
};

}  // namespace viewer_test
