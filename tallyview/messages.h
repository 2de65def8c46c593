// Every message box of the viewer goes through ShowMessage, so that tests can replace the
// box by a recorder (caption and text) and never block on a modal dialog.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class QMessageBox;
class QWidget;

namespace tallyview {

inline constexpr std::string_view APP_TITLE = "Tallyview";  // caption of the library-style boxes
inline constexpr std::string_view CAPTION_INFORMATION = "Information";
inline constexpr std::string_view CAPTION_WARNING = "Warning!";

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Information, Warning };
enum class MessageResult { Ok, Yes, No };

struct Message {
  std::string    caption;
  std::string    text;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon    icon = MessageIcon::None;
};

using MessageHandler = std::function<MessageResult(const Message&)>;

// Shows a box (a QMessageBox over the active window unless a handler is installed).
MessageResult ShowMessage(std::string_view caption, std::string_view text,
                          MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok);
// A box captioned with the application title, as the class library's own boxes are.
MessageResult ShowAppMessage(std::string_view text);

// The box ShowMessage shows, not yet run (pictures of it).
QMessageBox* CreateMessageBox(const Message& message, QWidget* parent);

// Replaces the box; an empty handler restores it. Returns the previous handler.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace tallyview
