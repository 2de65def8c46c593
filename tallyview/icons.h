// The viewer's icons, drawn at start-up so that no image files are needed: the program's
// icon and the tool bar's buttons. Called by the main frame and the about box.
#pragma once

#include <QIcon>

namespace tallyview {

QIcon MakeAppIcon();
QIcon MakeToolIcon(int commandId);  // ID_FILE_LINED_REPORT, ID_FILE_PRINT, ID_HELP, ...

}  // namespace tallyview
