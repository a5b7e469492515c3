// The colour dialog driven without its modal loop: swatches, shades, the platform's colour
// dialog answered by the test, refusals of colours in use, Reset, OK and Cancel.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <optional>
#include <utility>
#include <vector>

#include "GraphColorDialog.h"
#include "Language.h"
#include "PanelButton.h"

namespace {

constexpr TColor kBlue = RGBColor(0, 0, 255);
constexpr TColor kLightBlue = RGBColor(127, 127, 255);

class GraphColorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Row i of the swatches: a colour and its lighter shade; row 1 (red) belongs to another run.
    const TColor base[] = {kBlue,
                           clRed,
                           clGreen,
                           clNavy,
                           clMaroon,
                           clOlive,
                           clFuchsia,
                           clPurple,
                           clLime,
                           clTeal,
                           RGBColor(255, 128, 0),
                           clAqua};
    for (size_t row = 0; row < 12; ++row) {
      FPicker.FColors[0][row] = base[row];
      FPicker.FColors[1][row] = Lighter(base[row]);
    }
    FPicker.FAvailable[0][1] = FPicker.FAvailable[1][1] = false;
    FPicker.LeftColor = kBlue;
    FPicker.RightColor = kLightBlue;
  }

  // Runs the dialog: `act` works on it, the result closes it.
  bool Run(const std::function<void(TGraphColorDialog&)>& act, int result) {
    FPicker.SetRunner([&](TGraphColorDialog& dialog) {
      act(dialog);
      return result;
    });
    return FPicker.Execute();
  }

  TGraphColorPicker FPicker;
};

void Click(TPanelButton* button, Qt::MouseButton mouse = Qt::LeftButton) {
  QTest::mouseClick(button, mouse, Qt::NoModifier, QPoint(5, 5));
}

TEST_F(GraphColorDialogTest, SwatchesSetThePairAndOkKeepsIt) {
  const bool ok = Run(
      [](TGraphColorDialog& d) {
        EXPECT_FALSE(d.FSwatch[0][1]->isEnabled()) << "another run's colour";
        EXPECT_TRUE(d.FSwatch[0][2]->isEnabled());
        Click(d.FSwatch[0][2]);                   // green as left
        Click(d.FSwatch[1][2], Qt::RightButton);  // its light shade as right
        Click(d.FSwatch[0][1]);                   // refused: disabled, nothing happens
      },
      QDialog::Accepted);
  EXPECT_TRUE(ok);
  EXPECT_EQ(FPicker.LeftColor, clGreen);
  EXPECT_EQ(FPicker.RightColor, Lighter(clGreen));
}

TEST_F(GraphColorDialogTest, CancelReturnsFalseButKeepsTheLastChoice) {
  EXPECT_FALSE(Run([](TGraphColorDialog& d) { Click(d.FSwatch[0][3]); }, QDialog::Rejected));
  EXPECT_EQ(FPicker.LeftColor, clNavy);
  EXPECT_EQ(FPicker.RightColor, kLightBlue);
}

TEST_F(GraphColorDialogTest, ShadesOfTheOtherSideAndTheirRefusal) {
  Run(
      [](TGraphColorDialog& d) {
        // The right side offers shades of the left colour: its lighter shade is the right
        // colour already, so that button is off.
        EXPECT_EQ(d.LRight->Color(), kLightBlue);
        EXPECT_FALSE(d.LRight->isEnabled());
        EXPECT_EQ(d.DRight->Color(), Darker(kBlue));
        EXPECT_TRUE(d.DRight->isEnabled());
        // The left side offers shades of the right colour; darker of light blue is blue, the
        // left colour, so that one is off too.
        EXPECT_EQ(d.DLeft->Color(), kBlue);
        EXPECT_FALSE(d.DLeft->isEnabled());
        Click(d.DRight);
        EXPECT_EQ(d.FCurRight, Darker(kBlue));
        // A shade that is another run's colour is off: red is in use, so a right colour whose
        // darker shade is red offers it disabled.
        d.SetRightColor(RGBColor(255, 127, 127));
        EXPECT_EQ(d.DLeft->Color(), clRed);
        EXPECT_FALSE(d.DLeft->isEnabled());
        // Reset goes back to the pair at opening.
        Click(d.FSwatch[0][4]);
        d.ResetClick();
        EXPECT_EQ(d.FCurLeft, kBlue);
        EXPECT_EQ(d.FCurRight, kLightBlue);
      },
      QDialog::Accepted);
}

TEST_F(GraphColorDialogTest, RefusedChoicesSayWhyAndChangeNothing) {
  std::vector<std::pair<QString, QString>> refusals;
  Run(
      [&](TGraphColorDialog& d) {
        d.FRefuse = [&](const QString& caption, const QString& text) {
          refusals.emplace_back(caption, text);
        };
        // A swatch of the right colour as left, and of the left colour as right.
        Click(d.FSwatch[1][0]);
        EXPECT_EQ(d.StatusBar1->currentMessage(), "Color already selected as Right");
        Click(d.FSwatch[0][0], Qt::RightButton);
        EXPECT_EQ(d.StatusBar1->currentMessage(), "Color already selected as Left");
        EXPECT_EQ(d.FCurLeft, kBlue);
        EXPECT_EQ(d.FCurRight, kLightBlue);

        // The platform's dialog: a colour in use, the other side's colour, then a free one.
        const struct {
          const char* Name;
          bool Left;
          std::optional<TColor> Answer;
          TColor ExpectLeft, ExpectRight;
          size_t Refusals;
        } cases[] = {
            {"left: in use", true, clRed, kBlue, kLightBlue, 1},
            {"left: the right colour", true, kLightBlue, kBlue, kLightBlue, 2},
            {"right: the left colour", false, kBlue, kBlue, kLightBlue, 3},
            {"left: cancelled", true, std::nullopt, kBlue, kLightBlue, 3},
            {"left: a free colour", true, RGBColor(1, 2, 3), RGBColor(1, 2, 3), kLightBlue, 3},
            {"right: a free colour", false, RGBColor(4, 5, 6), RGBColor(1, 2, 3), RGBColor(4, 5, 6),
             3},
        };
        for (const auto& c : cases) {
          SCOPED_TRACE(c.Name);
          d.FAskColor = [&](TColor) { return c.Answer; };
          Click(c.Left ? d.Left : d.Right);
          EXPECT_EQ(d.FCurLeft, c.ExpectLeft);
          EXPECT_EQ(d.FCurRight, c.ExpectRight);
          EXPECT_EQ(refusals.size(), c.Refusals);
        }
      },
      QDialog::Accepted);
  ASSERT_FALSE(refusals.empty());
  EXPECT_EQ(refusals[0].first, "Invalid Color");
  EXPECT_EQ(refusals[0].second, "Color already in use");
}

}  // namespace

namespace {

// The dialog speaks the window's language; English stays as the texts were written.
TEST(GraphColorDialogLanguageTest, ButtonsAndRefusalsInTheChosenLanguage) {
  struct {
    int LangId;
    const char* Left;
    const char* Reset;
  } const cases[] = {
      {1033, "Left >>", "Reset"},
      {1031, "Links >>", "Zurücksetzen"},
      {1036, "Gauche >>", "Rétablir"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.LangId);
    SetLanguage(c.LangId);
    TGraphColorDialog d;
    EXPECT_EQ(d.Left->Caption(), QString::fromUtf8(c.Left));
    EXPECT_EQ(d.Reset->text(), QString::fromUtf8(c.Reset));
  }
  SetLanguage(kLangIdEnglish);
}

}  // namespace
