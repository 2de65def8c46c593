// Run by hand (not a test): how long the viewer takes to open "results.dat" and list it,
// and to relist on each filter change, for files of 0, 100 and 1280 records. Build it in
// a release tree: cmake --build build/bench --target tallyview_bench.
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "records/results_file.h"
#include "tallyview/main_frame.h"
#include "tallyview/messages.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"

namespace fs = std::filesystem;

namespace {

// The fields run in cycles of different lengths, so a filter finds its hits scattered through the
// list. Record i is dated 86400 + 617 = 87017 s after the one before it, and user slots run from 1
// to 32, so record 32 is back at slot 1. The stream is a temporary that closes at the end of its
// statement, so the file is complete before the viewer reads it.
void WriteResults(const fs::path& path, int n) {
  ResultsHeader header;
  header.recordCount = n;
  records::SetUserName(header, 0, "View All Users");
  for (int k = 1; k < RESULTS_NAME_SLOTS; ++k) records::SetUserName(header, k, "Pupil number " + std::to_string(k));
  std::vector<ResultRecord> recs;
  for (int i = 0; i < n; ++i)
    recs.push_back({RESULT_RECORD_MARKER, 1000000000 + i * 86400 + i * 617, 1 + i % 32, i % 9, 1 + i % 9,
                    (i * 7) % 11, 10, i % 6, (i / 2) % 2, 0});
  const auto bytes = records::EncodeFile(header, recs);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

double Ms(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Qt emits activated for a choice made by the user, not for setCurrentIndex, so it is emitted by
// hand here.
void Choose(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  tallyview::SetMessageHandler([](const tallyview::Message&) { return tallyview::MessageResult::Ok; });
  const fs::path dir = fs::temp_directory_path() / ("tallyview_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The document below is given no path, so "results.dat" has to lie in the current folder.
  fs::current_path(dir);
  std::printf("%8s %9s %9s %9s | filter changes, ms: topic user answer all\n", "records", "read ms", "list ms",
              "total ms");
  for (int n : {0, 100, 1280}) {
    WriteResults(dir / "results.dat", n);
    tallyview::CTallybookDoc doc;
    const double read = Ms([&] { doc.OnNewDocument(); });
    tallyview::CMainFrame frame(&doc, 1280);
    frame.resize(1000, 640);
    frame.show();
    QApplication::processEvents();
    // The window is already shown and its events handled, so this times the filling and painting
    // of the rows, not the opening of the window.
    const double list = Ms([&] {
      frame.GetActiveView()->OnInitialUpdate();
      QApplication::processEvents();  // the first paint of the rows
    });
    std::printf("%8d %9.2f %9.2f %9.2f |", n, read, list, read + list);
    // The choices add up: the last step puts the topic back to 0 while user 3 and answer 1 still
    // hold.
    for (const auto& step : {std::pair{frame.TopicCombo(), 3}, std::pair{frame.UserCombo(), 3},
                             std::pair{frame.AnswerCombo(), 1}, std::pair{frame.TopicCombo(), 0}}) {
      std::printf(" %6.2f", Ms([&] {
                    Choose(step.first, step.second);
                    QApplication::processEvents();
                  }));
    }
    // Lifted outside the timing; the figure printed is then the mean of two relists, topic 3 and
    // the full list.
    Choose(frame.UserCombo(), 0);
    Choose(frame.AnswerCombo(), 0);
    std::printf(" | back to all: %.2f\n", Ms([&] {
                  Choose(frame.TopicCombo(), 3);
                  Choose(frame.TopicCombo(), 0);
                  QApplication::processEvents();
                }) / 2);
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}
