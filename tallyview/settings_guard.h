// Where the viewer's settings (window place, bar state, recent files) live, and the check made
// before any QSettings reads them: Qt reads every settings file whole when a QSettings is first
// made, so a huge one (a sparse file, say) would stall or end the viewer, and a FIFO would
// block it. The application places the settings at start; tests pin the user's folder.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

namespace tallyview {

// Far above what the viewer writes (three placement values, the bars' state and four recent
// paths: a few KiB at the most); a larger file is not the viewer's settings.
inline constexpr std::uintmax_t SETTINGS_MAX_BYTES = 64 * 1024;

// The folder of the user's settings; by default the desktop's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config). Takes effect at once.
void SetSettingsFolder(const QString& folder);

// Every file a QSettings of the application reads (the application's and the organisation's,
// in the user's and the system's folder) with the lock file Qt takes beside each when writing.
QStringList SettingsFiles();

// Points QSettings at its folders when each of SettingsFiles() is missing or a regular file of
// at most SETTINGS_MAX_BYTES; otherwise at an empty folder of this run's own, so that the
// viewer starts with its defaults and never writes over the file. Then returns the message
// that names the file not read; else an empty text. Call once organisation and application
// names are set, before anything makes a QSettings.
std::string PlaceSettings();

}  // namespace tallyview
