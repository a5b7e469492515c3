// The texts of the label rows, from plain values.

#include <gtest/gtest.h>

#include <string>

#include "LabelTexts.h"

namespace {

// Built already holds the text the function under test returned, so each case is a plain
// comparison named through SCOPED_TRACE.
struct TTextCase {
  const char* Name;
  std::string Built;
  std::string Expected;
};

TEST(LabelTexts, RowsReadAsTheBoxesShowThem) {
  const TTextCase cases[] = {
      {"maximum, left axis", MaxLabelText("R1.DRF", "Max", "Power", 123.456, true),
       "R1.DRF Max Power = 123.46 "},
      {"maximum of an unknown channel", MaxLabelText("R1.DRF", "Max", "Power", 1, false), "????"},
      {"maximum, negative", MaxLabelText("A", "Max", "T", -1.239, true), "A Max T = -1.24 "},
      {"maximum, right axis beside the left", MaxLabelRightText("Max", "Torque", 88),
       "    Max Torque = 88.00"},
      {"title padded with blanks", TitleLabelText("m301.DRF", "Stage 2 cams      "),
       "m301.DRF Stage 2 cams"},
      {"title of blanks only", TitleLabelText("m301.DRF", "   "), "m301.DRF "},
      {"title keeps inner and leading blanks", TitleLabelText("x", " a  b "), "x  a  b"},
      {"area", AreaLabelText("R2.DRF", "Area", "Power", 0.126), "R2.DRF Area Power = 0.13"},
      {"area of a file name with a percent sign", AreaLabelText("50%.DRF", "Area", "P", 1),
       "50%.DRF Area P = 1.00"},
      {"area with its unit", AreaLabelText("R2.DRF", "Area", "Power", 2, "hp\u00b7s"),
       "R2.DRF Area Power = 2.00 hp\u00b7s"},
      {"area unit, both known", AreaUnitText("kW", "s"), "kW\u00b7s"},
      {"area unit of a dimensionless channel", AreaUnitText(" ", "km/h"), "km/h"},
      {"area unit without an X unit", AreaUnitText("Nm", ""), "Nm"},
      {"area unit, neither known", AreaUnitText("", " "), ""},
  };
  for (const TTextCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Built, c.Expected);
  }
}

}  // namespace
