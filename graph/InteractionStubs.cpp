// Extension points of the graph's interaction: the zoom history (nothing to step through until
// zooming records it), the axis buttons' channel menu and the vertical cursor's crossings. Each
// leaves this file when its real one arrives.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "WPGraph.h"

void TWPGraph::UpdateZoom() {}

void TWPGraph::Unzoom() {}

void TWPGraph::Rezoom() {}

void TWPGraph::resetCrsrNums() {}

void TWPGraph::CollectCrossing(double, int, double, double, double, double, TColor, const QString&,
                               const QString&) {}

void TWPGraph::KeyDown(int&, Qt::KeyboardModifiers) {}

QString TWPGraph::CursorValuesText() const {
  return {};
}

void TWPGraph::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
}

void TWPGraph::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
}

void TWPGraph::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
}

void TWPGraph::wheelEvent(QWheelEvent* event) {
  QWidget::wheelEvent(event);
}

void TWPGraph::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
}

void TWPGraph::keyPressEvent(QKeyEvent* event) {
  QWidget::keyPressEvent(event);
}
