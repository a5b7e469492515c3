#pragma once

// Where an arrow key moves the vertical cursor (or an area end) along the X axis: to the next
// minor or major grid line, or by one pixel with Ctrl. The grid lines are whole multiples of
// the step, so a position a rounding error off a line still counts as on it.

enum class TCursorKey { Left, Right, Up, Down };

// The position after `key` from p. majorStep is the X axis's major step, minorMarks the minor
// marks between two major ones, pixPerUnit the X axis's pixels per unit. Left and Right go to
// the minor line left or right of p (one pixel with ctrl); Up and Down to the next or previous
// major line (with ctrl, to the next or previous half minor step). A step that is not a
// positive finite number (no runs loaded, no scale yet) leaves p where it is.
double CursorStep(double p, TCursorKey key, bool ctrl, double majorStep, int minorMarks,
                  double pixPerUnit);
