#include "tallyview/persistent_frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <algorithm>

namespace tallyview {
namespace {

constexpr const char* SECTION = "Window size";
constexpr const char* BAR_STATE_KEY = "Bar State/State";

int NumberAt(const QString& text, int at) {
  if (at >= text.size()) return 0;
  // As atoi: optional sign, then digits; anything else ends the number.
  int i = at, sign = 1, value = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
  while (i < text.size() && text[i].isDigit() && value < 100000000) value = value * 10 + text[i++].digitValue();
  return sign * value;
}

bool TitleStripOn(const QRect& outer, const QRect& screen) {
  const QRect strip = QRect(outer.left(), outer.top(), outer.width(), TITLE_STRIP_HEIGHT).intersected(screen);
  return strip.height() == TITLE_STRIP_HEIGHT && strip.width() >= std::min(TITLE_STRIP_GRIP_WIDTH, outer.width());
}

qint64 Area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

}  // namespace

QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& screens, const QPoint& fallback) {
  if (screens.isEmpty()) return stored;
  const QRect* most = nullptr;
  for (const QRect& screen : screens) {
    if (TitleStripOn(stored, screen)) return stored;
    if (Area(stored.intersected(screen)) > (most ? Area(stored.intersected(*most)) : 0)) most = &screen;
  }
  // A place on a screen that is no longer there would open the window out of sight.
  if (!most) return QRect(fallback, stored.size());
  const QRect& screen = *most;
  const QSize size = stored.size().boundedTo(screen.size());
  const int left = std::clamp(stored.left(), screen.left(), screen.right() + 1 - size.width());
  const int top = std::clamp(stored.top(), screen.top(), screen.bottom() + 1 - size.height());
  return QRect(QPoint(left, top), size);
}

QRect ParseFrameRect(const QString& text) {
  const int l = NumberAt(text, 0), t = NumberAt(text, 5), r = NumberAt(text, 10), b = NumberAt(text, 15);
  return QRect(QPoint(l, t), QPoint(r - 1, b - 1));  // right and bottom are exclusive
}

QString FormatFrameRect(const QRect& rect) {
  return QString::asprintf("%04d %04d %04d %04d", rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
}

CPersistentFrame::CPersistentFrame(QWidget* parent) : QMainWindow(parent) {}

void CPersistentFrame::ActivateFrame() {
  if (m_firstTime != 1) {
    show();
    raise();
    activateWindow();
    return;
  }
  m_firstTime = 0;
  QSettings settings;
  settings.beginGroup(SECTION);
  const QString stored = settings.value("Rect").toString();
  const int icon = settings.value("icon", 0).toInt();
  const int max = settings.value("max", 0).toInt();
  settings.endGroup();

  const QRect fallback(QPoint(DEFAULT_FRAME_RECT[0], DEFAULT_FRAME_RECT[1]),
                       QPoint(DEFAULT_FRAME_RECT[2] - 1, DEFAULT_FRAME_RECT[3] - 1));
  QRect normal = stored.isEmpty() ? fallback : ParseFrameRect(stored);
  if (normal.width() < 50 || normal.height() < 50) normal = fallback;  // unusable: start over
  // A frame whose title bar is out of sight cannot be dragged back by it.
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  normal = PlaceOnScreens(normal, screens, fallback.topLeft());

  restoreState(settings.value(BAR_STATE_KEY).toByteArray());
  // A top-level window is moved by its outer corner; its size is that of the client area,
  // which is fitted once the frame's margins are known.
  m_restoredRect = normal;
  move(normal.topLeft());
  resize(normal.size());
  if (icon == 1) {
    setWindowState(max == 1 ? (Qt::WindowMinimized | Qt::WindowMaximized) : Qt::WindowMinimized);
    show();
  } else if (max == 1) {
    showMaximized();
  } else {
    showNormal();
  }
  ApplyRestoredRect();
}

QMargins CPersistentFrame::FrameMargins() const {
  const QRect outer = frameGeometry(), inner = geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

void CPersistentFrame::ApplyRestoredRect() {
  if (!m_restoredRect || !isVisible() || windowState() != Qt::WindowNoState) return;
  const QMargins margins = FrameMargins();
  if (margins.isNull()) return;
  const QRect rect = *m_restoredRect;
  m_restoredRect.reset();
  resize(rect.size().shrunkBy(margins));
  move(rect.topLeft());
}

bool CPersistentFrame::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  // Only a move or a resize brings the margins of the frame as it now is: at a change of
  // state the window system may still report those of the state left.
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && windowState() == Qt::WindowNoState &&
      isVisible()) {
    ApplyRestoredRect();
    if (const QMargins margins = FrameMargins(); !margins.isNull()) m_normalMargins = margins;
  }
  return handled;
}

QRect CPersistentFrame::NormalFrameRect() const {
  if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) return frameGeometry();
  // Never shown normally, the margins are none and the client area still stands for the
  // frame as it was placed.
  return normalGeometry().marginsAdded(m_normalMargins);
}

void CPersistentFrame::closeEvent(QCloseEvent* event) {
  OnDestroy();
  QMainWindow::closeEvent(event);
}

void CPersistentFrame::OnDestroy() {
  if (m_saved) return;
  m_saved = true;
  const Qt::WindowStates state = windowState();
  int icon = 0, max = 0;
  if (state & Qt::WindowMinimized) {
    icon = 1;
    max = (state & Qt::WindowMaximized) ? 1 : 0;
  } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    max = 1;
  }
  QSettings settings;
  settings.beginGroup(SECTION);
  settings.setValue("Rect", FormatFrameRect(NormalFrameRect()));
  settings.setValue("icon", icon);
  settings.setValue("max", max);
  settings.endGroup();
  settings.setValue(BAR_STATE_KEY, saveState());
}

}  // namespace tallyview
