#include "ToolCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

// The screen cursor of a box-zoom drag: a magnifying glass with a plus, hot spot at the glass's
// centre.
QCursor MagnifyCursor() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(18, 18), QPointF(28, 28));
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
  p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(8, 12), QPointF(16, 12));
  p.drawLine(QPointF(12, 8), QPointF(12, 16));
  p.end();
  return QCursor(pixmap, 12, 12);
}

// The screen cursor of a pan drag: an open hand, hot spot in the palm.
QCursor HandMoveCursor() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  hand.addRoundedRect(QRectF(8, 13, 15, 14), 5, 5);  // palm
  for (int f = 0; f < 4; ++f)                        // fingers
    hand.addRoundedRect(QRectF(8 + 3.8 * f, 3 + (f == 0 || f == 3 ? 3 : 0), 3.6, 14), 1.8, 1.8);
  QPainterPath thumb;
  thumb.moveTo(9, 22);
  thumb.lineTo(3, 15);
  thumb.lineTo(5.5, 13);
  thumb.lineTo(11, 18);
  hand = hand.united(thumb).simplified();
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  p.end();
  return QCursor(pixmap, 15, 18);
}
