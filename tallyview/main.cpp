// The results viewer: a Qt application around CTallybookApp.
#include <QApplication>

#include "tallyview/tallybook_app.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  tallyview::CTallybookApp app;
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  if (!app.InitInstance(arguments)) return 0;
  return qt.exec();
}
