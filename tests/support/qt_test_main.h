// The main of a test program whose tests run inside one QApplication on the offscreen
// platform, with the viewer's settings kept in a folder of their own (removed at the end) and
// the clock's zone fixed to UTC: the viewer's tests and the end-to-end runs that end in it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tallyview/settings_guard.h"

namespace qttest {

// Runs every test; settingsPrefix names the settings folder (the process id is added).
inline int RunTestsInApplication(int argc, char** argv, const std::string& settingsPrefix) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const std::filesystem::path settings =
      std::filesystem::temp_directory_path() / (settingsPrefix + std::to_string(::getpid()));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName("Kestravon");
  QCoreApplication::setApplicationName("Tallyview");
  tallyview::SetSettingsFolder(QString::fromStdString(settings.string()));
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  std::filesystem::remove_all(settings);
  return rc;
}

}  // namespace qttest
