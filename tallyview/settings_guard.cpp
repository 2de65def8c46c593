#include "tallyview/settings_guard.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

namespace tallyview {
namespace {

// A folder that cannot exist (nothing lies below a device): there Qt finds no settings and can
// create none, so a run whose settings file was refused writes nothing anywhere.
constexpr const char* UNREACHABLE_FOLDER = "/dev/null/tallyview-settings";

std::optional<QString>& PinnedFolder() {
  static std::optional<QString> folder;
  return folder;
}

QString UserFolder() {
  return PinnedFolder() ? *PinnedFolder() : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SystemFolder() { return QLibraryInfo::path(QLibraryInfo::SettingsPath); }

// Both formats, so that the default one (native, or INI where tests choose it) reads there.
void PointSettingsAt(const QString& user, const QString& system) {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, user);
    QSettings::setPath(format, QSettings::SystemScope, system);
  }
}

// Why the file must not be read; empty when it may be (a missing or unreachable file Qt
// reads as empty).
std::string Refusal(const QString& file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return {};
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (static_cast<std::uintmax_t>(st.st_size) > SETTINGS_MAX_BYTES)
    return "it is larger than " + std::to_string(SETTINGS_MAX_BYTES / 1024) +
           " KiB, far more than the viewer's settings take";
  return {};
}

}  // namespace

void SetSettingsFolder(const QString& folder) {
  PinnedFolder() = folder;
  PointSettingsAt(UserFolder(), SystemFolder());
}

QStringList SettingsFiles() {
  const QString extension = QSettings::defaultFormat() == QSettings::NativeFormat ? ".conf" : ".ini";
  const QString org = QCoreApplication::organizationName();
  const QString app = QCoreApplication::applicationName();
  QStringList files;
  for (const QString& folder : {UserFolder(), SystemFolder()})
    for (const QString& name : {org + "/" + app + extension, org + extension})
      files << folder + "/" + name << folder + "/" + name + ".lock";
  return files;
}

std::string PlaceSettings() {
  for (const QString& file : SettingsFiles()) {
    if (const std::string why = Refusal(file); !why.empty()) {
      PointSettingsAt(UNREACHABLE_FOLDER, UNREACHABLE_FOLDER);
      return "The viewer's settings file was not read:\n" + file.toStdString() + "\n(" + why +
             ").\nThe viewer opens at its default place and leaves the file as it is.";
    }
  }
  PointSettingsAt(UserFolder(), SystemFolder());
  return {};
}

}  // namespace tallyview
