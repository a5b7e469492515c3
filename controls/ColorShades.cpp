/*
 * Derives lighter and darker shades of a colour one byte at a time and decides which shades and
 * swatch colours the colour dialog may offer, given the swatch table and the current pair.
 */
#include "ColorShades.h"

#include <algorithm>

namespace {

template <class F>
TColor EachByte(TColor rgb, F f) {
  return RGBColor(f(GetRValue(rgb)), f(GetGValue(rgb)), f(GetBValue(rgb)));
}

}  // namespace

TColor Lighter(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return EachByte(rgb, [](int b) { return (b + 255) / 2; });
}

TColor Darker(TColor color) {
  const TColor rgb = ColorToRGB(color);
  // For example, a byte of 200 becomes 145 and a byte of 100 becomes 0. If every byte is 127 or
  // less the result is black, and white maps to itself, so both cases fall back to halving (100
  // becomes 50).
  const TColor darker = EachByte(rgb, [](int b) { return std::max(2 * b - 255, 0); });
  if (darker != 0 && darker != rgb) return darker;
  return EachByte(rgb, [](int b) { return b / 2; });
}

bool ColorInUse(const TSwatchTable& swatches, TColor c) {
  for (size_t col = 0; col < 2; ++col)
    for (size_t row = 0; row < 12; ++row)
      if (!swatches.Available[col][row] && swatches.Color[col][row] == c) return true;
  return false;
}

bool ShadeAllowed(const TSwatchTable& swatches, TColor c, TColor left, TColor right) {
  return c != left && c != right && !ColorInUse(swatches, c);
}
