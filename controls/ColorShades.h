#pragma once

// The arithmetic of the colour dialog: lighter and darker shades of a colour, and which colours
// a run may not take because they are already in use. System colours are resolved to RGB first;
// the display shows every RGB colour, so the nearest displayable colour is the colour itself.

#include <array>

#include "Color.h"

// Half way to white: each byte b becomes (b + 255) / 2.
TColor Lighter(TColor color);
// The colour of which `rgb` is the lighter shade (each byte 2b - 255, at least 0); when that is
// black or the colour itself, half the brightness instead.
TColor Darker(TColor color);

// The swatches of the dialog: 12 rows of two, column 0 on the left.
struct TSwatchTable {
  std::array<std::array<TColor, 12>, 2> Color{};
  std::array<std::array<bool, 12>, 2> Available{};
};

// True when a swatch that may not be chosen (it belongs to another run) has colour c.
bool ColorInUse(const TSwatchTable& swatches, TColor c);
// Whether a shade button of colour c may be pressed while the pair is (left, right): not when c
// is one of the pair or in use.
bool ShadeAllowed(const TSwatchTable& swatches, TColor c, TColor left, TColor right);
