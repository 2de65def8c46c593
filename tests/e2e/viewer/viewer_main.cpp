// The end-to-end runs that end in the viewer: one QApplication on the offscreen platform,
// with the viewer's settings kept in a folder of their own and the clock's zone fixed to UTC.
#include "tests/support/qt_test_main.h"

int main(int argc, char** argv) { return qttest::RunTestsInApplication(argc, argv, "e2e_viewer_settings_"); }
