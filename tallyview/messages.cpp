/*
 * Builds and runs modal message boxes, or hands the message to an installed handler instead.
 * ShowMessage packs its arguments into a Message and tries the handler slot first; when that is
 * empty, ShowBox creates a QMessageBox, runs it and turns the pressed button into a MessageResult.
 * The handler and the main window sit in function-local statics, one of each for the whole
 * process.
 */
#include "tallyview/messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <memory>

namespace tallyview {
namespace {

MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

// A QPointer turns null when its window is destroyed, so the registration cannot outlive the
// window.
QPointer<QWidget>& MainWindowSlot() {
  static QPointer<QWidget> window;
  return window;
}

MessageResult ShowBox(const Message& m) {
  const std::unique_ptr<QMessageBox> box(CreateMessageBox(m, MessageOwner()));
  const int r = box->exec();
  if (m.buttons == MessageButtons::Ok) return MessageResult::Ok;
  // Anything but Yes counts as No, so dismissing the box with Escape does not confirm.
  return r == QMessageBox::Yes ? MessageResult::Yes : MessageResult::No;
}

}  // namespace

QMessageBox* CreateMessageBox(const Message& m, QWidget* parent) {
  auto* box = new QMessageBox(m.icon == MessageIcon::Warning       ? QMessageBox::Warning
                              : m.icon == MessageIcon::Information ? QMessageBox::Information
                                                                   : QMessageBox::NoIcon,
                              QString::fromStdString(m.caption), QString::fromStdString(m.text),
                              m.buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                              parent);
  // The box sizes itself to its text and buttons when shown (its fixed size), leaving a short
  // text's caption cut in the title bar; a row as wide as the caption needs widens it.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    const QMargins margins = grid->contentsMargins();
    // The layout adds its margins around the row, so they come off first: a need of 400 with
    // margins of 10 on each side gives 380.
    const int row = CaptionMinimumWidth(m.caption) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(row, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  return box;
}

QWidget* MessageOwner() {
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  QWidget* main = MainWindow();
  // A hidden main window is no owner; the box then opens without a parent.
  return main && main->isVisible() ? main : nullptr;
}

void SetMainWindow(QWidget* window) { MainWindowSlot() = window; }
QWidget* MainWindow() { return MainWindowSlot(); }

int CaptionMinimumWidth(std::string_view caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  return QFontMetrics(font).horizontalAdvance(text) + TITLE_DECORATION_ALLOWANCE;
}

MessageResult ShowMessage(std::string_view caption, std::string_view text, MessageIcon icon,
                          MessageButtons buttons) {
  const Message m{std::string(caption), std::string(text), buttons, icon};
  if (Handler()) return Handler()(m);
  return ShowBox(m);
}

MessageResult ShowAppMessage(std::string_view text) { return ShowMessage(APP_TITLE, text); }

MessageHandler SetMessageHandler(MessageHandler handler) {
  // A moved-from std::function has an unspecified value, so the slot must be assigned afterwards.
  MessageHandler old = std::move(Handler());
  Handler() = std::move(handler);
  return old;
}

}  // namespace tallyview
