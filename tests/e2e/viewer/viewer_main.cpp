// The end-to-end runs that end in the viewer: one QApplication on the offscreen platform,
// with the viewer's settings kept in a folder of their own and the clock's zone fixed to UTC.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const std::filesystem::path settings =
      std::filesystem::temp_directory_path() / ("e2e_viewer_settings_" + std::to_string(::getpid()));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settings.string()));
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName("Kestravon");
  QCoreApplication::setApplicationName("Tallyview");
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  std::filesystem::remove_all(settings);
  return rc;
}
