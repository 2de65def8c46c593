#include "tallyview/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

namespace tallyview {
namespace {

MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

MessageResult ShowBox(const Message& m) {
  const std::unique_ptr<QMessageBox> box(CreateMessageBox(m, QApplication::activeWindow()));
  const int r = box->exec();
  if (m.buttons == MessageButtons::Ok) return MessageResult::Ok;
  return r == QMessageBox::Yes ? MessageResult::Yes : MessageResult::No;
}

}  // namespace

QMessageBox* CreateMessageBox(const Message& m, QWidget* parent) {
  return new QMessageBox(m.icon == MessageIcon::Warning       ? QMessageBox::Warning
                         : m.icon == MessageIcon::Information ? QMessageBox::Information
                                                              : QMessageBox::NoIcon,
                         QString::fromStdString(m.caption), QString::fromStdString(m.text),
                         m.buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                         parent);
}

MessageResult ShowMessage(std::string_view caption, std::string_view text, MessageIcon icon,
                          MessageButtons buttons) {
  const Message m{std::string(caption), std::string(text), buttons, icon};
  if (Handler()) return Handler()(m);
  return ShowBox(m);
}

MessageResult ShowAppMessage(std::string_view text) { return ShowMessage(APP_TITLE, text); }

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler old = std::move(Handler());
  Handler() = std::move(handler);
  return old;
}

}  // namespace tallyview
