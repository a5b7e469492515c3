// Extension points of the graph's interaction: the zoom history (nothing to step through until
// zooming records it), the axis buttons' channel menu and the vertical cursor's crossings. Each
// leaves this file when its real one arrives.

#include <QKeyEvent>

#include "WPGraph.h"

void TWPGraph::resetCrsrNums() {}

void TWPGraph::AxisBtnClick(QObject*) {}

void TWPGraph::CollectCrossing(double, int, double, double, double, double, TColor, const QString&,
                               const QString&) {}

bool TWPGraph::SelectLine(TColor, int) {
  return false;
}

bool TWPGraph::CtrlSelectLine(TColor, int) {
  return false;
}

void TWPGraph::GetRpmGears() {}

void TWPGraph::KeyDown(int&, Qt::KeyboardModifiers) {}

QString TWPGraph::CursorValuesText() const {
  return {};
}

void TWPGraph::keyPressEvent(QKeyEvent* event) {
  QWidget::keyPressEvent(event);
}
