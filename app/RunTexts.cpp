/*
 * Turns a run's stored bytes into the strings the window shows. File texts pass through
 * Cp1252ToUtf8 and are then read as UTF-8, paths go through QFile::decodeName, and the date goes
 * through the local 8-bit codec. Title and type then lose their trailing blanks. Numeric texts
 * format finite values with fixed decimals and fall back to "N/A" or "-". NotesPaneText is built
 * from the file-name and notes texts.
 */
#include "RunTexts.h"

#include <QFile>

#include <cmath>

#include "Cp1252.h"
#include "Language.h"
#include "StringIds.h"

namespace {

QString FromCp1252(const std::string& bytes) {
  return QString::fromStdString(Cp1252ToUtf8(bytes));
}

// Fixed-width headers pad their texts with blanks; the window shows the text without them
// (the run keeps its bytes).
QString WithoutPadding(const QString& text) {
  // Only trailing spaces go, not tabs or leading blanks: "AB  " stops at end 2 and gives "AB", and
  // an all-blank text gives an empty string.
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == QLatin1Char(' '))
    --end;
  return text.left(end);
}

QString FromSystem(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The first unit of the kind wins; with none the symbol is empty and ValueWithUnit shows the bare
// number.
QString UnitSymbol(const TUnitTable& units, int kind) {
  for (const TUnit& unit : units) {
    if (unit.FKind == kind) return QString::fromStdString(unit.FSymbol);
  }
  return {};
}

QString ValueWithUnit(double value, int decimals, const QString& symbol) {
  // NaN or infinity shows "-"; otherwise 21.46 with one decimal gives "21.5", then a blank and the
  // symbol when there is one.
  const QString number =
      std::isfinite(value) ? QString::number(value, 'f', decimals) : QStringLiteral("-");
  return symbol.isEmpty() ? number : number + QLatin1Char(' ') + symbol;
}

}  // namespace

QString RunFileNameText(const TRunData& run) {
  return FromSystem(run.FFileName);
}

QString RunPathText(const TRunData& run) {
  return FromSystem(run.FPath);
}

QString RunTitleText(const TRunData& run) {
  return WithoutPadding(FromCp1252(run.FTitle));
}

QString RunTypeText(const TRunData& run) {
  return WithoutPadding(FromCp1252(run.FType));
}

QString RunDateText(const TRunData& run) {
  return QString::fromLocal8Bit(run.FDateText);
}

QString RunNotesText(const TRunData& run) {
  QString notes = FromCp1252(run.FNotes);
  notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return notes;
}

QString GearRatioText(const TRunData& run) {
  const TChannel* x = run.FXChannels.empty() ? nullptr : run.FXChannels.front();
  if (!x || !x->FGears) return QStringLiteral("N/A");
  const TGears& gears = *x->FGears;
  // Only the first X channel counts, and a selected index outside the ratio table gives "N/A"
  // without reading the table.
  if (gears.FSelected < 0 || static_cast<size_t>(gears.FSelected) >= gears.FRatio.size())
    return QStringLiteral("N/A");
  const float ratio = gears.FRatio[static_cast<size_t>(gears.FSelected)];
  if (!std::isfinite(ratio) || ratio == 1.0f) return QStringLiteral("N/A");
  return QString::number(static_cast<double>(ratio), 'f', 2);
}

QString NotesPaneText(const TRunData& run) {
  return RunFileNameText(run) + QLatin1Char(' ') + QString::fromStdString(LangStr(kStrNotes)) +
         QStringLiteral(":\n") + RunNotesText(run);
}

TConditionTexts ConditionTexts(const TRunData& run, const TUnitTable& units) {
  TConditionTexts texts;
  texts.Temperature = ValueWithUnit(run.FTempDisplay, 1, UnitSymbol(units, ukTemperature));
  texts.Pressure = ValueWithUnit(run.FBaroDisplay, 2, UnitSymbol(units, ukPressure));
  texts.Vapor = ValueWithUnit(run.FVaporDisplay, 2, UnitSymbol(units, ukPressure));
  texts.Humidity = ValueWithUnit(run.FHumidityDisplay, 1, QStringLiteral("%"));
  texts.Altitude = ValueWithUnit(run.FAltitudeDisplay, 0, UnitSymbol(units, ukShortLength));
  return texts;
}
