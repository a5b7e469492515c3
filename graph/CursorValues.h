#pragma once

// The values at the vertical cursor as text for the clipboard: one tab-separated row per
// crossing (run file, channel, value, unit, X value, X unit), which spreadsheets paste as
// columns.

#include <QString>

#include <span>

struct TCursorReading {
  QString Run;      // the run's file name
  QString Channel;  // the channel's name
  QString Value;    // as the label shows it
  QString Unit;     // the channel's unit symbol
};

// The rows of `readings`, each ending in a line break, with the cursor's X value and its unit.
// Tabs and line breaks inside a field become blanks so that every row keeps its six columns.
QString CursorValuesTable(std::span<const TCursorReading> readings, const QString& x,
                          const QString& xUnit);
