/*
 * Paints small pictures with QPainter onto transparent pixmaps and hands them back as QIcon
 * values, so nothing is read from disk. The application icon is one design drawn at three sizes. A
 * tool button's picture is chosen by command id and drawn at a single size, pixel by pixel. Both
 * start from the same blank canvas, and the three help pictures share the routine for the question
 * mark.
 */
#include "tallyview/icons.h"

#include <QPainter>
#include <QPixmap>

#include "tallyview/resource_ids.h"

namespace tallyview {
namespace {

QPixmap Blank(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  return pm;
}

void DrawQuestion(QPainter& p, const QRect& r, const QColor& colour) {
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(r.height());
  p.setFont(f);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, "?");
}

}  // namespace

QIcon MakeAppIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    QPixmap pm = Blank(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The design is laid out on a 32-unit square and scaled: at size 16, s is 0.5, so the cover's
    // left edge at 3 units falls on 1.5 pixels.
    const qreal s = size / 32.0;
    // A results book: a blue cover with tally marks on a white page.
    p.setPen(QPen(QColor(20, 40, 90), 1.5 * s));
    p.setBrush(QColor(40, 90, 170));
    p.drawRoundedRect(QRectF(3 * s, 2 * s, 26 * s, 28 * s), 3 * s, 3 * s);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(8 * s, 6 * s, 18 * s, 20 * s));
    p.setPen(QPen(QColor(200, 30, 30), 2 * s, Qt::SolidLine, Qt::RoundCap));
    // The four strokes stand at 11, 14.5, 18 and 21.5 units, inside the page, which spans 8 to 26.
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF((11 + 3.5 * i) * s, 9 * s), QPointF((11 + 3.5 * i) * s, 23 * s));
    p.drawLine(QPointF(9.5 * s, 21 * s), QPointF(24 * s, 11 * s));
    icon.addPixmap(pm);
  }
  return icon;
}

QIcon MakeToolIcon(int commandId) {
  QPixmap pm = Blank(16, 15);
  QPainter p(&pm);
  const QColor ink(30, 30, 30);
  switch (commandId) {
    case ID_FILE_LINED_REPORT:  // a page ruled as a grid
      p.fillRect(2, 1, 12, 13, Qt::white);
      p.setPen(ink);
      // A one-pixel outline reaches one pixel beyond the given width and height, so 11 by 12 here
      // frames the 12 by 13 fill exactly.
      p.drawRect(2, 1, 11, 12);
      p.setPen(QColor(40, 90, 170));
      for (int y = 4; y < 13; y += 3) p.drawLine(3, y, 12, y);
      p.drawLine(7, 2, 7, 12);
      break;
    case ID_FILE_PRINT:  // a printer with its page
      p.fillRect(4, 1, 8, 5, Qt::white);
      p.setPen(ink);
      p.drawRect(4, 1, 7, 5);
      p.fillRect(1, 6, 14, 6, QColor(170, 170, 170));
      p.drawRect(1, 6, 13, 5);
      p.fillRect(4, 10, 8, 4, Qt::white);
      p.drawRect(4, 10, 7, 4);
      p.setPen(QColor(30, 160, 30));
      p.drawPoint(12, 8);
      break;
    case ID_HELP:
      DrawQuestion(p, QRect(0, 0, 16, 15), QColor(30, 60, 170));
      break;
    case ID_HELP_TUTOR:  // help on the tutor: a question mark on a board
      p.fillRect(1, 1, 14, 12, QColor(30, 90, 50));
      p.setPen(QColor(120, 80, 30));
      p.drawRect(1, 1, 13, 11);
      DrawQuestion(p, QRect(1, 1, 14, 12), Qt::white);
      break;
    case ID_CONTEXT_HELP: {  // the pointer with a question mark
      p.setRenderHint(QPainter::Antialiasing);
      const QPointF arrow[] = {{1, 1}, {1, 12}, {4, 9}, {6, 14}, {8, 13}, {6, 8}, {10, 8}};
      p.setPen(ink);
      p.setBrush(Qt::white);
      p.drawPolygon(arrow, 7);
      DrawQuestion(p, QRect(8, 0, 8, 11), QColor(30, 60, 170));
      break;
    }
    // An id without a picture gives a fully transparent icon.
    default:
      break;
  }
  return QIcon(pm);
}

}  // namespace tallyview
