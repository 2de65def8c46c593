// The print dialog, the print preview and the page setup of the report, each run through
// one call that tests replace so that no modal dialog blocks them.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace tallyview {

using PaintPages = std::function<void(QPrinter* printer)>;

struct PrintDialogs {
  std::function<bool(QWidget* parent, QPrinter& printer)> print;      // true: print
  std::function<void(QWidget* parent, QPrinter& printer, const PaintPages& paint)> preview;
  std::function<bool(QWidget* parent, QPrinter& printer)> pageSetup;  // true: settings taken
};

// Qt's dialogs unless replaced.
bool RunPrintDialog(QWidget* parent, QPrinter& printer);
void RunPrintPreview(QWidget* parent, QPrinter& printer, const PaintPages& paint);
bool RunPageSetupDialog(QWidget* parent, QPrinter& printer);

// Replaces the dialogs (tests); an empty member keeps Qt's. Returns the previous ones.
PrintDialogs SetPrintDialogs(PrintDialogs dialogs);

}  // namespace tallyview
