// The Magnifier and Quick-Move Box commands: each switches its box on the graph, the
// magnifier brings the cursor it looks through, the status bar says what is still needed, and
// a box closed by its own mark leaves the command unchecked.

#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "AppFixture.h"
#include "MagBox.h"
#include "QMBox.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

using ToolBoxActionsTest = TAppTest;

TEST_F(ToolBoxActionsTest, MagnifierComesWithTheCursorAndShowsOnceItIsPlaced) {
  const auto form = MakeForm(RunFiles(1));
  const TMainActions& a = form->Actions();
  TWPGraph& graph = *form->Controls().Graph;
  ASSERT_EQ(graph.NumRuns(), 1);
  graph.SetDisplayCursor(false);

  a.Magnifier->trigger();
  EXPECT_TRUE(graph.Magnifyer());
  EXPECT_TRUE(graph.DisplayCursor());
  EXPECT_TRUE(a.Cursor->isChecked());
  EXPECT_EQ(form->Controls().StatusBar1->currentMessage(), StrOf(kStrMagnifierPlaceCursor));

  const TRect& plot = graph.GraphRect(0);
  const QPoint p((plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2);
  QTest::mouseClick(&graph, Qt::LeftButton, Qt::NoModifier, p);
  ASSERT_TRUE(graph.CursorPlaced());
  EXPECT_TRUE(graph.MagBox()->isVisible());

  // Closed by its mark, the box is off and the command says so when its menu opens.
  QTest::mouseClick(graph.MagBox(), Qt::LeftButton, Qt::NoModifier,
                    graph.MagBox()->CloseArea().center());
  EXPECT_FALSE(graph.Magnifyer());
  a.GraphOptionsMenu->trigger();
  EXPECT_FALSE(a.Magnifier->isChecked());
}

TEST_F(ToolBoxActionsTest, QuickMoveBoxWaitsForAZoomedView) {
  const auto form = MakeForm(RunFiles(1));
  const TMainActions& a = form->Actions();
  TWPGraph& graph = *form->Controls().Graph;
  ASSERT_EQ(graph.NumRuns(), 1);
  graph.SetAutoScale(true);

  a.QuickMoveBox->trigger();
  EXPECT_TRUE(graph.QuickMove());
  EXPECT_FALSE(graph.QMBox()->isVisible());
  EXPECT_EQ(form->Controls().StatusBar1->currentMessage(), StrOf(kStrQuickMoveWhenZoomed));

  graph.SetAutoScale(false);
  graph.DrawGraph();
  EXPECT_TRUE(graph.QMBox()->isVisible());
  a.QuickMoveBox->trigger();
  EXPECT_FALSE(graph.QuickMove());
  EXPECT_FALSE(graph.QMBox()->isVisible());
}

TEST_F(ToolBoxActionsTest, MagnifierMenuChoosesTheRunAndWhetherItFollowsTheCurve) {
  const auto form = MakeForm(RunFiles(2));
  TWPGraph& graph = *form->Controls().Graph;
  ASSERT_EQ(graph.NumRuns(), 2);
  QMenu* menu = graph.magBoxPopup();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(graph.MagBox()->PopupMenu(), menu);

  emit menu->aboutToShow();
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 4);  // two runs, a separator, Follow the Curve
  EXPECT_TRUE(items[0]->isChecked());
  items[1]->trigger();
  EXPECT_EQ(graph.MagBox()->CurrentRun, 1);
  EXPECT_TRUE(items.back()->isChecked());
  items.back()->trigger();
  EXPECT_FALSE(graph.MagBox()->followData);

  // Opened again, the menu shows the choices made.
  emit menu->aboutToShow();
  EXPECT_TRUE(menu->actions()[1]->isChecked());
  EXPECT_FALSE(menu->actions().back()->isChecked());
}

}  // namespace
