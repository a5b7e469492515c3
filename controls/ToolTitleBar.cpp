/*
 * Builds the tool boxes' title font, and finds the close mark's click area by measuring the mark's
 * width on a one-pixel scratch image.
 */
#include "ToolTitleBar.h"

#include <QImage>
#include <QString>

#include "Canvas.h"

TFont ToolTitleFont() {
  TFont font;
  font.FName = QStringLiteral("Small Fonts");
  font.SetSize(7);
  font.FColor = clWhite;
  return font;
}

QRect ToolCloseArea(const TFont& font, QChar mark, int margin, int boxWidth, int titleHeight) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  TCanvas probe(&scratch);
  probe.Font() = font;
  const int w = probe.TextWidth(QString(mark));
  probe.End();
  // The corners are inclusive, so the area runs from the top of the title down to row titleHeight
  // and out to column boxWidth.
  return QRect(QPoint(boxWidth - w - margin, 0), QPoint(boxWidth, titleHeight));
}
