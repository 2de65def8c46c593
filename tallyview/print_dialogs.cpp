/*
 * Runs the print, preview and page setup dialogs modally, each replaceable through one
 * process-wide PrintDialogs. A call uses its replacement when that member is set, and otherwise
 * builds Qt's dialog around the caller's printer, which keeps the accepted settings after the
 * return.
 */
#include "tallyview/print_dialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace tallyview {
namespace {

PrintDialogs& Dialogs() {
  static PrintDialogs dialogs;
  return dialogs;
}

}  // namespace

bool RunPrintDialog(QWidget* parent, QPrinter& printer) {
  if (Dialogs().print) return Dialogs().print(parent, printer);
  QPrintDialog dlg(&printer, parent);
  // Printing to a file stays on: on Linux it is how a report becomes a PDF.
  dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
  return dlg.exec() == QDialog::Accepted;
}

void RunPrintPreview(QWidget* parent, QPrinter& printer, const PaintPages& paint) {
  if (Dialogs().preview) {
    Dialogs().preview(parent, printer, paint);
    return;
  }
  QPrintPreviewDialog dlg(&printer, parent);
  // Capturing paint by reference relies on exec() blocking until the preview closes. The signal
  // can come more than once, as when the page settings change, so paint must be repeatable.
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter* p) { paint(p); });
  dlg.exec();
}

bool RunPageSetupDialog(QWidget* parent, QPrinter& printer) {
  if (Dialogs().pageSetup) return Dialogs().pageSetup(parent, printer);
  QPageSetupDialog dlg(&printer, parent);
  return dlg.exec() == QDialog::Accepted;
}

PrintDialogs SetPrintDialogs(PrintDialogs dialogs) {
  PrintDialogs old = std::move(Dialogs());
  Dialogs() = std::move(dialogs);
  return old;
}

}  // namespace tallyview
