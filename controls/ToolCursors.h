#pragma once

// The two screen cursors of our own that the graph and its quick-move box show while a drag
// zooms or pans.

#include <QCursor>

QCursor MagnifyCursor();
QCursor HandMoveCursor();
