/*
 * Writes an export table as CSV rows or as a JSON object, always for the rows FFirstRow up to
 * FEndRow. Every cell is read through Cell, so an empty or short column gives kNoValue instead of
 * reading out of range. WriteCsvRunsTable merges several runs' tables into one table by matching
 * their column headers, and the JSON writer adds the run's header data, the column descriptions
 * and the gear segments before the rows.
 */
#include "ExportWriters.h"

#include <algorithm>
#include <vector>

#include "Cp1252.h"
#include "CsvWriter.h"
#include "Language.h"
#include "NumberText.h"
#include "RunSettings.h"

namespace {

// These are the "role" strings of the JSON output; the final return covers a value outside the
// enumerators.
const char* RoleName(TColumnRole role) {
  switch (role) {
    case TColumnRole::Time:
      return "time";
    case TColumnRole::X:
      return "x";
    case TColumnRole::Y:
      return "y";
  }
  return "y";
}

float Cell(const TExportColumn& column, uint32_t row) {
  return row < column.FValues.size() ? column.FValues[row] : kNoValue;
}

}  // namespace

void WriteCsvTable(std::ostream& out, const TExportTable& table, const std::string& blockName) {
  if (!blockName.empty()) {
    // With a name, the block opens with a one-field row holding it.
    const std::string name[] = {blockName};
    WriteCsvRow(out, name);
  }
  // The header fields are reused as the row buffer, so each row has exactly one field per column.
  std::vector<std::string> fields;
  for (const TExportColumn& column : table.FColumns)
    fields.push_back(column.FHeader);
  WriteCsvRow(out, fields);
  for (uint32_t row = table.FFirstRow; row < table.FEndRow; ++row) {
    for (size_t c = 0; c < table.FColumns.size(); ++c)
      fields[c] = FloatText(Cell(table.FColumns[c], row));
    WriteCsvRow(out, fields);
  }
}

void WriteCsvRunsTable(std::ostream& out, const std::vector<TNamedTable>& tables) {
  // "File" comes first, then each header in first-seen order across the tables; runs with columns
  // Time, Power and Time, Torque give File, Time, Power, Torque, and the second run's Power cells
  // stay empty.
  std::vector<std::string> headers = {"File"};
  for (const TNamedTable& named : tables)
    for (const TExportColumn& column : named.FTable->FColumns)
      if (std::find(headers.begin() + 1, headers.end(), column.FHeader) == headers.end())
        headers.push_back(column.FHeader);
  WriteCsvRow(out, headers);
  std::vector<std::string> fields(headers.size());
  for (const TNamedTable& named : tables) {
    const TExportTable& table = *named.FTable;
    // Where each header's column is in this run's table; null when the run has none.
    std::vector<const TExportColumn*> source(headers.size(), nullptr);
    for (const TExportColumn& column : table.FColumns) {
      // Every header was collected above, so each column is found. The search starts after "File",
      // so a column headed "File" gets its own place rather than the file-name column.
      const auto at = std::find(headers.begin() + 1, headers.end(), column.FHeader);
      source[static_cast<size_t>(at - headers.begin())] = &column;
    }
    // The file name is repeated on every row of its run.
    fields[0] = named.FFile;
    for (uint32_t row = table.FFirstRow; row < table.FEndRow; ++row) {
      for (size_t c = 1; c < headers.size(); ++c)
        fields[c] = source[c] ? FloatText(Cell(*source[c], row)) : std::string();
      WriteCsvRow(out, fields);
    }
  }
}

void WriteJsonTable(TJsonWriter& json, const TGphData& data, const TRunData& run,
                    const TExportTable& table, int gear) {
  json.BeginObject();
  json.Member("file", run.FFileName);
  json.Member("path", run.FPath);
  // The title without the blanks that pad it in fixed-width headers, and as the file has it.
  json.Member("title", TrimmedText(Cp1252ToUtf8(run.FTitle)));
  json.Member("title_raw", Cp1252ToUtf8(run.FTitle));
  json.Member("dt", run.FDT);
  json.Member("points", run.FNumPoints);
  json.Member("first_point", table.FFirstRow);
  // The correction is taken from the data set's setting, while the factor and the corrected flag
  // come from the run.
  json.Member("correction", CFString(data.FCFIndex, 1));
  json.Member("correction_factor", run.FCF);
  json.Member("corrected", (run.FFlags & kFlagCorrected) != 0);
  json.Member("smoothing", data.FSmoothing);
  json.Key("gear");
  if (gear > 0)
    json.Integer(gear);
  else
    json.Null();

  json.Key("columns");
  json.BeginArray();
  for (const TExportColumn& column : table.FColumns) {
    json.BeginObject();
    json.Member("role", RoleName(column.FRole));
    json.Member("id", column.FID);
    json.Member("name", column.FName);
    json.Member("title", column.FTitle);
    json.Member("header", column.FHeader);
    json.Member("unit", column.FUnit);
    // Only Y columns carry a slot, counted from 0 here although their headers count from 1.
    if (column.FSlot >= 0) json.Member("slot", column.FSlot);
    json.Member("has_values", !column.FValues.empty());
    json.EndObject();
  }
  json.EndArray();

  json.Key("gears");
  json.BeginArray();
  for (const TExportGears& gears : table.FGears) {
    json.BeginObject();
    json.Member("x_id", gears.FXID);
    // Written counted from 1, like --gear, while FSelected counts from 0.
    json.Member("selected", gears.FSelected + 1);
    json.Key("segments");
    json.BeginArray();
    for (size_t s = 0; s < gears.FRatio.size(); ++s) {
      json.BeginObject();
      json.Member("ratio", gears.FRatio[s]);
      json.Member("start", gears.FStart[s]);
      json.Member("end", gears.FEnd[s]);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();

  json.Key("rows");
  json.BeginArray();
  // Each row is an array with one value per column, in the order of "columns".
  for (uint32_t row = table.FFirstRow; row < table.FEndRow; ++row) {
    json.BeginArray(true);
    for (const TExportColumn& column : table.FColumns)
      json.Float(Cell(column, row));
    json.EndArray();
  }
  json.EndArray();
  json.EndObject();
}
