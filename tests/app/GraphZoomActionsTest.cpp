// The window's zoom commands on the graph: a wheel zoom over the plot, then Unzoom and Rezoom
// from the window's actions step back and forth through the graph's history, and the mode
// actions choose what a drag does.

#include <QApplication>
#include <QWheelEvent>

#include "AppFixture.h"
#include "WPGraph.h"

namespace {

using GraphZoomActionsTest = TAppTest;

TAxisRanges Shown(const TWPGraph& graph) {
  return TAxisRanges{graph.Axes().FAxisMin, graph.Axes().FAxisMax};
}

TEST_F(GraphZoomActionsTest, UnzoomAndRezoomStepThroughTheGraphsViews) {
  const auto form = MakeForm(RunFiles(2));
  const TMainActions& a = form->Actions();
  TWPGraph& graph = *form->Controls().Graph;
  ASSERT_EQ(graph.NumRuns(), 2);
  const TAxisRanges before = Shown(graph);

  const TRect& plot = graph.GraphRect(0);
  const QPoint at((plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2);
  QWheelEvent wheel(QPointF(at), QPointF(graph.mapToGlobal(at)), QPoint(), QPoint(0, 240),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&graph, &wheel);
  const TAxisRanges zoomed = Shown(graph);
  ASSERT_LT(zoomed.Max[0] - zoomed.Min[0], before.Max[0] - before.Min[0]);

  a.Unzoom->trigger();
  EXPECT_FLOAT_EQ(Shown(graph).Min[0], before.Min[0]);
  EXPECT_FLOAT_EQ(Shown(graph).Max[0], before.Max[0]);
  a.Rezoom->trigger();
  EXPECT_FLOAT_EQ(Shown(graph).Min[0], zoomed.Min[0]);
  EXPECT_FLOAT_EQ(Shown(graph).Max[0], zoomed.Max[0]);

  a.PanMode->trigger();
  EXPECT_EQ(graph.ZoomMode(), zmPan);
  a.ZoomMode->trigger();
  EXPECT_EQ(graph.ZoomMode(), zmZoom);
}

}  // namespace
