/*
 * Checks the colour shade helpers against fixed RGB values, and checks which colours a swatch
 * table reports as in use or allows as a shade. Each case is a table row run under SCOPED_TRACE,
 * so a failure names its row. The Lighter rows fit (c+255)/2 per channel, and the Darker rows fit
 * 2c−255 clamped at 0. Where that would give black or leave the colour unchanged, the Darker rows
 * halve each channel instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "ColorShades.h"

namespace {

// Worked rows: Darker(200,100,50) gives 400−255=145, while 100 and 50 fall below zero and clamp to
// 0. Darker(100,100,100) would be black, so it halves to 50.
TEST(ColorShades, LighterAndDarker) {
  const struct {
    std::string Name;
    TColor Built, Expected;
  } cases[] = {
      {"lighter of black is mid grey", Lighter(clBlack), RGBColor(127, 127, 127)},
      {"lighter of white stays white", Lighter(clWhite), clWhite},
      {"lighter of pure blue", Lighter(RGBColor(0, 0, 255)), RGBColor(127, 127, 255)},
      {"darker undoes lighter where it can", Darker(RGBColor(200, 100, 50)), RGBColor(145, 0, 0)},
      {"darker that would be black halves instead", Darker(RGBColor(100, 100, 100)),
       RGBColor(50, 50, 50)},
      {"darker of white would be white: halved", Darker(clWhite), RGBColor(127, 127, 127)},
      {"darker of black stays black", Darker(clBlack), clBlack},
      {"darker of the light blue default", Darker(RGBColor(127, 127, 255)), RGBColor(0, 0, 255)},
      {"a system colour is resolved first", Lighter(clWindowText),
       Lighter(ColorToRGB(clWindowText))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Built, c.Expected);
  }
}

TEST(ColorShades, ColoursInUseAreRefused) {
  TSwatchTable swatches;
  for (auto& column : swatches.Available)
    column.fill(true);
  // Only red's swatch is marked unavailable; the light red beside it stays available, so that
  // colour counts as neither in use nor refused.
  swatches.Color[0][3] = clRed;
  swatches.Color[1][3] = RGBColor(255, 127, 127);
  swatches.Color[0][4] = clGreen;
  swatches.Available[0][3] = false;  // red belongs to another run
  const TColor left = clBlue, right = RGBColor(127, 127, 255);
  const struct {
    std::string Name;
    TColor Color;
    bool InUse, Allowed;
  } cases[] = {
      {"another run's colour", clRed, true, false},
      {"an available swatch's colour", clGreen, false, true},
      {"the pair's own left colour", left, false, false},
      {"the pair's own right colour", right, false, false},
      {"a colour on no swatch", clPurple, false, true},
      {"the light red beside an unavailable swatch is free", RGBColor(255, 127, 127), false, true},
  };
  // The pair's own left and right colours are not in use, yet ShadeAllowed still refuses them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ColorInUse(swatches, c.Color), c.InUse);
    EXPECT_EQ(ShadeAllowed(swatches, c.Color, left, right), c.Allowed);
  }
}

}  // namespace
