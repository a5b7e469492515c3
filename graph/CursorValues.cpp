/*
 * Turns cursor readings into clipboard text, one row per reading with its four fields followed by
 * the shared X value and X unit.
 */
#include "CursorValues.h"

#include <QStringList>

namespace {

// Trimming after the replacement also drops blanks that were tabs or line breaks at a field's
// ends.
QString Field(QString text) {
  for (QChar& ch : text)
    if (ch == u'\t' || ch == u'\n' || ch == u'\r') ch = u' ';
  return text.trimmed();
}

}  // namespace

QString CursorValuesTable(std::span<const TCursorReading> readings, const QString& x,
                          const QString& xUnit) {
  QString text;
  for (const TCursorReading& r : readings) {
    const QStringList row{Field(r.Run),  Field(r.Channel), Field(r.Value),
                          Field(r.Unit), Field(x),         Field(xUnit)};
    text += row.join(u'\t') + u'\n';
  }
  return text;
}
