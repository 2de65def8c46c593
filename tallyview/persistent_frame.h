// A main window that remembers its normal rectangle, and whether it was minimised or
// maximised, in the settings section "Window size" ("Rect", "icon", "max"), with the bars'
// state beside them. The main frame derives from it.
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QList>
#include <QRect>
#include <optional>

namespace tallyview {

// left 10, top 10, right 500, bottom 400: used when no "Rect" is stored. Like "Rect", the
// frame's outer edges (title bar and borders included), not its client area.
inline constexpr int DEFAULT_FRAME_RECT[4] = {10, 10, 500, 400};

// left, top, right, bottom from the decimal numbers at characters 0, 5, 10 and 15 of text.
QRect ParseFrameRect(const QString& text);
// "%04d %04d %04d %04d" of left, top, right, bottom.
QString FormatFrameRect(const QRect& rect);

// The strip along the top of the outer rectangle that a person drags the frame by: a place
// is usable only when the strip's full height, and this much of its width (or all of a
// narrower frame's), lies on one screen.
inline constexpr int TITLE_STRIP_HEIGHT = 30;
inline constexpr int TITLE_STRIP_GRIP_WIDTH = 150;

// Where a stored outer rectangle opens on screens (their available areas): unchanged when
// its title strip lies on a screen; else moved, and shrunk if it is larger, wholly onto the
// screen it mostly lies on; at fallback's corner, its size kept, when it meets no screen.
QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& screens, const QPoint& fallback);

class CPersistentFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CPersistentFrame(QWidget* parent = nullptr);

  // Shows the frame; the first call restores the stored placement and bar state.
  void ActivateFrame();
  // The frame's normal (restored) rectangle, outer edges included: what "Rect" stores.
  QRect NormalFrameRect() const;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Writes the placement and the bar state (on close).
  void OnDestroy();

 private:
  // Between the outer edges and the client area; none until the window system has framed
  // the window, which under X is some time after it is shown.
  QMargins FrameMargins() const;
  // Sizes the client area so that the frame fills the restored rectangle, once the
  // margins are known and the frame is shown normally.
  void ApplyRestoredRect();

  int m_firstTime = 1;
  bool m_saved = false;
  std::optional<QRect> m_restoredRect;  // the rectangle read, until the frame is fitted to it
  QMargins             m_normalMargins;  // the margins last seen in the normal state
};

}  // namespace tallyview
