/*
 * Enters the program by handing WinMain an empty, writable command line.
 */
#include "sumroom/shell/winmain.h"

int main() {
  char commandLine[] = "";
  constexpr int kShowNormal = 1;
  return WinMain(nullptr, nullptr, commandLine, kShowNormal);
}
