#pragma once

// What the floating tool boxes over the graph share: the blue of their title bars, the title
// font, and where the close mark at the title's right end takes a click.

#include <QChar>
#include <QRect>

#include "Color.h"
#include "Font.h"

inline constexpr TColor kToolTitleBlue = 0xFF0000;  // 0x00BBGGRR

// "Small Fonts" at 7 points, white on the title bar.
TFont ToolTitleFont();

// The close area of a box `boxWidth` wide: the width of `mark` in `font` plus `margin` pixels,
// at the right end of a title `titleHeight` high.
QRect ToolCloseArea(const TFont& font, QChar mark, int margin, int boxWidth, int titleHeight);
