/*
 * Builds the export table for one calculated run. First the rows are chosen, by gear segment when
 * one is asked for, then a time column, the X columns and one column per used line slot are added
 * from the run's computed channels, and finally MakeHeadersUnique gives each column a distinct
 * header. BuildExportTable writes the chosen segment into FSelected of the run's gear data, so it
 * changes the data set it is given. A column keeps an empty value list when the run has no such
 * channel, which later marks it as missing.
 */
#include "ExportTable.h"

#include <algorithm>
#include <map>
#include <set>

#include "ChannelChoice.h"
#include "ChannelCompute.h"

namespace {

// Only the naming is filled in; FValues stays empty until a channel supplies values.
TExportColumn MakeColumn(const TGphData& data, TColumnRole role, uint32_t id, int slot) {
  TExportColumn column;
  column.FRole = role;
  column.FID = id;
  column.FSlot = slot;
  const TChannelTitle title = ChannelTitle(data, id);
  column.FName = title.FName;
  column.FTitle = title.FTitle;
  column.FUnit = title.FUnit;
  return column;
}

// The time of every point, computed as the window computes a Time channel (in the time unit).
std::vector<float> TimeValues(const TGphData& data, const TRunData& run) {
  // A temporary Time channel is built and ComputeChannel fills its values, so time is available
  // even when the axis is not time.
  TChannel time;
  time.FID = ctTime;
  time.FUnitKind = ukTime;
  ComputeChannel(data, run, time);
  return time.FY;
}

// Empties the values outside the selected segment of `gears`.
void KeepSelectedSegment(const TGears& gears, std::vector<float>& values) {
  // An out-of-range FSelected, including a negative one that turns huge as size_t, leaves the
  // values untouched.
  const size_t selected = static_cast<size_t>(gears.FSelected);
  if (selected >= gears.Count()) return;
  // Bounds are inclusive: with start 10 and end 20, points 10 to 20 keep their values.
  for (size_t i = 0; i < values.size(); ++i)
    if (i < gears.FStart[selected] || i > gears.FEnd[selected]) values[i] = kNoValue;
}

}  // namespace

bool BuildExportTable(TGphData& data, uint32_t runIndex, int gear, TExportTable& table,
                      std::string& error) {
  table = {};
  TRunData* run = data.Run(runIndex);
  if (!run) {
    error = "no such run";
    return false;
  }
  const bool xIsTime = data.FXChannel == ctTime;

  // Gear selection first: it decides which rows and cells are kept.
  uint32_t first = run->FNumPoints, last = 0;
  bool anySelected = false;
  for (TChannel* x : run->FXChannels) {
    if (!x || !x->FGears) continue;
    TGears& gears = *x->FGears;
    if (gear > 0) {
      // Each engine-speed X channel must have at least N segments, otherwise the whole table
      // fails.
      if (static_cast<uint32_t>(gear) > gears.Count()) {
        error = "gear " + std::to_string(gear) + " asked for, but the engine speed has " +
                std::to_string(gears.Count()) + " gear segment" + (gears.Count() == 1 ? "" : "s");
        return false;
      }
      gears.FSelected = gear - 1;
      const size_t s = static_cast<size_t>(gears.FSelected);
      first = std::min(first, gears.FStart[s]);
      last = std::max(last, gears.FEnd[s]);
      anySelected = true;
    }
    // Gear data is recorded for every X channel that has it, even when no gear was chosen.
    table.FGears.push_back({x->FID, gears.FSelected, gears.FRatio, gears.FStart, gears.FEnd});
  }
  if (gear > 0 && !anySelected) {
    error = "gear " + std::to_string(gear) + " asked for, but the run has no engine speed";
    return false;
  }
  table.FFirstRow = 0;
  table.FEndRow = run->FNumPoints;
  if (gear > 0) {
    table.FFirstRow = std::min(first, run->FNumPoints);
    // The clamp keeps FEndRow between FFirstRow and the point count, so `last` 260 gives an end of
    // 261.
    table.FEndRow = std::clamp(last + 1, table.FFirstRow, run->FNumPoints);
  }

  // A column's values, limited to its selected segment when a gear was chosen.
  auto addValues = [&](TExportColumn& column, const TChannel& channel) {
    column.FValues = channel.FY;
    if (gear > 0 && channel.FGears) KeepSelectedSegment(*channel.FGears, column.FValues);
  };

  TExportColumn time = MakeColumn(data, TColumnRole::Time, ctTime, -1);
  // When time is the X axis, the first X channel's values serve as the time column.
  if (xIsTime && !run->FXChannels.empty() && run->FXChannels[0])
    time.FValues = run->FXChannels[0]->FY;
  else
    time.FValues = TimeValues(data, *run);
  table.FColumns.push_back(std::move(time));

  if (!xIsTime) {
    bool anyX = false;
    for (TChannel* x : run->FXChannels) {
      if (!x) continue;
      anyX = true;
      TExportColumn column = MakeColumn(data, TColumnRole::X, x->FID, -1);
      addValues(column, *x);
      table.FColumns.push_back(std::move(column));
    }
    // Without any X channel, a column with a title but no values still appears, so the header row
    // stays complete and the column reads as missing.
    if (!anyX) {
      TExportColumn column =
          MakeColumn(data, TColumnRole::X, static_cast<uint32_t>(data.FXChannel), -1);
      table.FColumns.push_back(std::move(column));
    }
  }

  for (int slot = 0; slot < kLineSlots; ++slot) {
    const int32_t id = data.FYChannel[slot];
    if (id == 0) continue;
    TExportColumn column = MakeColumn(data, TColumnRole::Y, static_cast<uint32_t>(id), slot);
    // A slot the run shows nothing in keeps an empty column.
    if (const TChannel* channel = run->FShown[slot]) addValues(column, *channel);
    table.FColumns.push_back(std::move(column));
  }
  MakeHeadersUnique(table);
  return true;
}

// Titles "Engine speed" on the X column and in slot 3 become "Engine speed (x)" and "Engine speed
// (y3)"; a time column sharing a title gets no suffix. Any header still taken then gets " #2", "
// #3" and so on.
void MakeHeadersUnique(TExportTable& table) {
  std::map<std::string, int> uses;
  for (const TExportColumn& column : table.FColumns)
    ++uses[column.FTitle];
  std::set<std::string> taken;
  for (TExportColumn& column : table.FColumns) {
    column.FHeader = column.FTitle;
    if (uses[column.FTitle] > 1) {
      if (column.FRole == TColumnRole::X)
        column.FHeader += " (x)";
      else if (column.FRole == TColumnRole::Y)
        column.FHeader += " (y" + std::to_string(column.FSlot + 1) + ")";
    }
    // Whatever the titles, the header row never repeats a name.
    const std::string base = column.FHeader;
    for (int n = 2; !taken.insert(column.FHeader).second; ++n)
      column.FHeader = base + " #" + std::to_string(n);
  }
}
