// Extension points of the graph's interaction: the axis buttons' channel menu, line selection
// and the gear choice.

#include "WPGraph.h"

void TWPGraph::AxisBtnClick(QObject*) {}

bool TWPGraph::SelectLine(TColor, int) {
  return false;
}

bool TWPGraph::CtrlSelectLine(TColor, int) {
  return false;
}

void TWPGraph::GetRpmGears() {}
