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

// Shows a box (a QMessageBox unless a handler is installed) over the active window, or over
// the main window while none is active, as just after a dialog or another box has closed.
MessageResult ShowMessage(std::string_view caption, std::string_view text,
                          MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok);
// A box captioned with the application title, as the class library's own boxes are.
MessageResult ShowAppMessage(std::string_view text);

// The box ShowMessage shows, not yet run (pictures of it); at least as wide as its caption
// needs (CaptionMinimumWidth).
QMessageBox* CreateMessageBox(const Message& message, QWidget* parent);
// The window a box opens over: the active window, else the main window while it is shown.
QWidget* MessageOwner();

// The application's main window (the frame, registered by the application); none by default.
void     SetMainWindow(QWidget* window);
QWidget* MainWindow();

// What a window system's title bar takes beside the caption: the window's icon and its
// minimise, maximise and close buttons, with their padding.
inline constexpr int TITLE_DECORATION_ALLOWANCE = 150;
// The width a window needs for its caption whole in a title bar: the caption in the bold
// face of the application's font, which title bars commonly use, and the decoration.
int CaptionMinimumWidth(std::string_view caption);

// Replaces the box; an empty handler restores it. Returns the previous handler.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace tallyview
