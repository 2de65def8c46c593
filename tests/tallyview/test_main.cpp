// The viewer's tests run inside one QApplication on the offscreen platform, with settings
// kept in a folder of their own and the clock's zone fixed to UTC.
#include "tests/support/qt_test_main.h"

int main(int argc, char** argv) { return qttest::RunTestsInApplication(argc, argv, "tallyview_settings_"); }
