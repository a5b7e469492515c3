// The axis buttons' channel menus in the main window: a choice reaches the window's data
// request and the picture; the gear dialog of a two-gear run is answered by a hook.

#include <QAction>
#include <QMenu>
#include <QTest>

#include "AppFixture.h"
#include "GearSelector.h"
#include "RunListView.h"
#include "WPGraph.h"

namespace {

class AxisChannelTest : public TAppTest {
 protected:
  // Clicks axis button `axis` of the window's graph and chooses channel `id` from its menu.
  static void Choose(TWPGraph& graph, int axis, int32_t id) {
    TPanelButton* button = graph.AxisBtn(axis);
    ASSERT_TRUE(button->isVisible()) << "axis " << axis;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QMenu* menu = graph.ChannelMenu();
    ASSERT_NE(menu, nullptr);
    const std::vector<int32_t>& ids = graph.GetData().FChannelIDs;
    const auto entry = std::find(ids.begin(), ids.end(), id);
    ASSERT_NE(entry, ids.end()) << "channel " << id;
    QAction* item = menu->actions().at(static_cast<int>(entry - ids.begin()));
    ASSERT_TRUE(item->isVisible());
    menu->hide();
    item->trigger();
  }

  // Pixels of the run's pen colour for Y axis `axis` in graph g's plot.
  static int CurvePixels(const TWPGraph& graph, int run, int axis, int g) {
    const TRunData& data = *graph.GetData().Run(static_cast<uint32_t>(run));
    const QRgb color = ToQColor(data.FPens[static_cast<size_t>(axis - 1)].FColor).rgb();
    const TRect& rect = graph.GraphRect(g);
    int count = 0;
    for (int y = rect.Top + 1; y < rect.Bottom; ++y)
      for (int x = rect.Left + 1; x < rect.Right; ++x)
        if ((graph.BackImage().pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) ++count;
    return count;
  }
};

TEST_F(AxisChannelTest, GraphTwoShowsTorqueChosenFromItsAxisMenu) {
  const auto form = MakeForm(RunFiles(2));
  TWPGraph& graph = *form->Controls().Graph;
  ASSERT_EQ(form->Data().NumRuns(), 2u);
  form->Actions().NumGraphs2->trigger();
  ASSERT_EQ(graph.NumGraphs(), 2);
  EXPECT_EQ(CurvePixels(graph, 0, 3, 1), 0);

  Choose(graph, 3, ctTorque);
  EXPECT_EQ(form->Data().FYChannel[2], static_cast<int32_t>(ctTorque));
  EXPECT_TRUE(graph.AxisBtn(3)->Caption().contains("Torque"))
      << graph.AxisBtn(3)->Caption().toStdString();
  for (int run = 0; run < 2; ++run)
    EXPECT_GT(CurvePixels(graph, run, 3, 1), 100) << "run " << run;
}

TEST_F(AxisChannelTest, EngineSpeedOnXAsksForTheGearOfTheTwoGearRun) {
  // run03 is the two-gear sample.
  const auto form = MakeForm(RunFiles(4));
  TWPGraph& graph = *form->Controls().Graph;
  int dialogs = 0;
  graph.SetGearDialogRunner([&](TGearSelector& dialog) {
    ++dialogs;
    EXPECT_NE(dialog.Group(3, 0), nullptr);
    EXPECT_TRUE(dialog.SetItemIndex(3, 0, 1));
    return int{QDialog::Accepted};
  });
  Choose(graph, 0, ctRPM);
  EXPECT_EQ(dialogs, 1);
  const TRunData& twoGears = *form->Data().Run(3);
  ASSERT_FALSE(twoGears.FXChannels.empty());
  EXPECT_EQ(twoGears.FXChannels[0]->FGears->FSelected, 1);
  EXPECT_TRUE(graph.AxisBtn(0)->Caption().contains("RPM"))
      << graph.AxisBtn(0)->Caption().toStdString();
  // The run list's gear ratio column follows the chosen segment.
  const float ratio = twoGears.FXChannels[0]->FGears->FRatio[1];
  EXPECT_EQ(form->Controls().ListView1->SubItem(3, 4), QString::number(ratio, 'f', 2));
  EXPECT_GT(CurvePixels(graph, 3, 1, 0), 50);
}

}  // namespace
