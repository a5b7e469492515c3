// The run list's "Line Colours...": the dialog (answered by the test) recolours the selected
// run's list icon and curves at once, the pair outlasts a restart, and Cancel changes nothing.

#include <QTest>

#include "AppFixture.h"
#include "GraphColorDialog.h"
#include "PanelButton.h"
#include "RunListView.h"
#include "WPGraph.h"

namespace {

using LineColorsActionTest = TAppTest;

constexpr TColor kMaroon = RGBColor(128, 0, 0);
constexpr TColor kLightMaroon = RGBColor(191, 127, 127);

// How many pixels of the picture have colour c.
int PixelsOf(const QImage& image, TColor c) {
  const QRgb rgb = ToQColor(c).rgb();
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += (image.pixel(x, y) & 0xFFFFFFu) == (rgb & 0xFFFFFFu) ? 1 : 0;
  return n;
}

// The colour of the left and of the right half of run r's list icon.
std::pair<TColor, TColor> IconColors(const TWPGraph& graph, int r) {
  const QImage* icon = graph.LVImages()->Image(r);
  if (!icon) return {};
  return {FromQColor(icon->pixelColor(2, icon->height() / 2)),
          FromQColor(icon->pixelColor(icon->width() - 3, icon->height() / 2))};
}

// Picks slot 4's swatch pair (maroon) as left and right, then closes with `result`.
TGraphColorPicker::TRunner PickMaroon(int result) {
  return [result](TGraphColorDialog& d) {
    EXPECT_FALSE(d.FSwatch[0][0]->isEnabled()) << "run 0's colours are taken";
    EXPECT_TRUE(d.FSwatch[0][1]->isEnabled()) << "the run's own slot";
    EXPECT_TRUE(d.FSwatch[0][4]->isEnabled()) << "a free slot";
    QTest::mouseClick(d.FSwatch[0][4], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(d.FSwatch[1][4], Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    return result;
  };
}

TEST_F(LineColorsActionTest, ThePairGoesToTheRunAtOnceAndOutlastsARestart) {
  const QStringList runs = RunFiles(2);
  {
    const auto form = MakeForm(runs);
    TWPGraph& graph = *form->Controls().Graph;
    ASSERT_EQ(graph.NumRuns(), 2);
    ASSERT_EQ(PixelsOf(graph.BackImage(), kMaroon), 0);
    const TRunData& run = *graph.GetData().Run(1);
    const TColor left = run.FPens[0].FColor, right = run.FPens[1].FColor;
    form->Controls().ListView1->topLevelItem(1)->setSelected(true);

    // Cancel: nothing changes, though a pair was clicked in the dialog.
    form->SetColorDialogRunner(PickMaroon(QDialog::Rejected));
    form->Actions().LineColors->trigger();
    EXPECT_EQ(run.FPens[0].FColor, left);
    EXPECT_EQ(run.FPens[1].FColor, right);
    EXPECT_FALSE(graph.ChosenColors(1).has_value());

    form->SetColorDialogRunner(PickMaroon(QDialog::Accepted));
    form->Actions().LineColors->trigger();
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(run.FPens[static_cast<size_t>(k)].FColor, k % 2 == 0 ? kMaroon : kLightMaroon);
    EXPECT_EQ(IconColors(graph, 1), std::make_pair(kMaroon, kLightMaroon));
    EXPECT_GT(PixelsOf(graph.BackImage(), kMaroon), 20) << "the curve is drawn in maroon";
    EXPECT_NE(graph.GetData().Run(0)->FPens[0].FColor, kMaroon) << "the other run keeps its own";
  }
  // The window wrote its settings on closing; a new one loads the runs in the chosen colours.
  const auto form = MakeForm(runs);
  const TWPGraph& graph = *form->Controls().Graph;
  ASSERT_EQ(graph.NumRuns(), 2);
  EXPECT_EQ(graph.GetData().Run(1)->FPens[0].FColor, kMaroon);
  EXPECT_EQ(graph.GetData().Run(1)->FPens[1].FColor, kLightMaroon);
  EXPECT_EQ(IconColors(graph, 1), std::make_pair(kMaroon, kLightMaroon));
  EXPECT_NE(graph.GetData().Run(0)->FPens[0].FColor, kMaroon);
}

}  // namespace
