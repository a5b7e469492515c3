// The keys of the graph: the arrow keys step the vertical cursor, or the end of the area being
// measured, from grid line to grid line (by one pixel with Ctrl); the copy key puts the values
// at the cursor on the clipboard.

#include <QKeyEvent>

#include <optional>

#include "CursorStep.h"
#include "ScaleSteps.h"
#include "WPGraph.h"

namespace {

std::optional<TCursorKey> ArrowKey(int key) {
  switch (key) {
    case Qt::Key_Left:
      return TCursorKey::Left;
    case Qt::Key_Right:
      return TCursorKey::Right;
    case Qt::Key_Up:
      return TCursorKey::Up;
    case Qt::Key_Down:
      return TCursorKey::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace

void TWPGraph::KeyDown(int& key, Qt::KeyboardModifiers shift) {
  // Without runs there is nothing to read: the keys go on to the window.
  if (!FDisplayCursor || FNumRuns == 0) return;
  const std::optional<TCursorKey> arrow = ArrowKey(key);
  if (!arrow) return;
  key = 0;

  const bool areaEnd = FAreaActive;
  double p = FCrsrX;
  if (areaEnd) p = FAreaEnd != kAreaUnset ? FAreaEnd : FAreaStart;
  p = CursorStep(p, *arrow, shift.testFlag(Qt::ControlModifier), FAxes.FAxisStep[0],
                 StepEntry(FAxes.FFmtIndex[0]).FMinorMarks, FAxes.FPixPerUnit[0]);

  if (areaEnd) {
    if (FAreaEnd == kAreaUnset)
      FAreaStart = static_cast<float>(p);
    else
      FAreaEnd = static_cast<float>(p);
    // An unset end is no position: swapping it in would lose the start.
    if (FAreaEnd != kAreaUnset && FAreaStart > FAreaEnd) std::swap(FAreaStart, FAreaEnd);
    CalcAreaUnderCurve();
  } else {
    FCrsrX = p;
  }
  FMouseGraph = -1;
  // Only the tools moved: they are drawn again over the kept picture of the curves.
  RedrawTools();
}

void TWPGraph::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopyCursorValues();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Escape && (FAreaArmed || FAreaActive)) {
    CancelAreaUnderCurve();
    event->accept();
    return;
  }
  int key = event->key();
  KeyDown(key, event->modifiers());
  if (key == 0) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}
