/*
 * Translates between unit presets, per-kind position choices and unit tables. ChoiceOfUnits reads
 * a table into positions, UnitsOfChoice writes positions over a copy of a table, and CheckedPreset
 * matches positions to a preset. Kinds 1..12 sit at positions 0..11. KindUnits rebuilds the
 * catalogue on each call.
 */
#include "UnitPresets.h"

namespace {

// Positions within each kind, kinds 1..12: time, speed, short length, long length, engine
// speed, air/fuel, gear ratio, force, power, torque, temperature, pressure.
constexpr TUnitChoice kMetric{0, 2, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1};
constexpr TUnitChoice kJapanese{0, 2, 1, 1, 0, 0, 1, 1, 2, 2, 1, 1};
constexpr TUnitChoice kSAE{};

}  // namespace

TUnitChoice PresetChoice(TUnitSet set) {
  switch (set) {
    case TUnitSet::Metric:
      return kMetric;
    case TUnitSet::Japanese:
      return kJapanese;
    case TUnitSet::SAE:
      // SAE and any value outside the enum fall through to kSAE.
      break;
  }
  return kSAE;
}

std::optional<TUnitSet> CheckedPreset(const TUnitChoice& choice) {
  if (choice == kMetric) return TUnitSet::Metric;
  if (choice == kJapanese) return TUnitSet::Japanese;
  if (choice == kSAE) return TUnitSet::SAE;
  return std::nullopt;
}

std::vector<int32_t> KindUnits(int kind) {
  std::vector<int32_t> ids;
  for (const TUnit& unit : BuildAllUnits())
    if (unit.FKind == kind && kind != ukNone) ids.push_back(unit.FID);
  return ids;
}

TUnitChoice ChoiceOfUnits(const TUnitTable& units) {
  TUnitChoice choice;
  choice.fill(-1);
  for (int kind = 1; kind <= kChoiceKinds; ++kind) {
    // The table is indexed by kind, so a table of size 5 covers kinds 1..4 and the rest stay -1.
    if (units.size() <= static_cast<std::size_t>(kind)) continue;
    const std::vector<int32_t> ids = KindUnits(kind);
    // If an identifier appears twice, the later position wins.
    for (std::size_t p = 0; p < ids.size(); ++p)
      if (ids[p] == units[static_cast<std::size_t>(kind)].FID)
        choice[kind - 1] = static_cast<int>(p);
  }
  return choice;
}

TUnitTable UnitsOfChoice(const TUnitTable& current, const TUnitChoice& choice) {
  TUnitTable units = current;
  for (int kind = 1; kind <= kChoiceKinds; ++kind) {
    const std::vector<int32_t> ids = KindUnits(kind);
    const int position = choice[kind - 1];
    // A -1, or position 3 of a three-unit kind, leaves the copied unit in place.
    if (position < 0 || static_cast<std::size_t>(position) >= ids.size()) continue;
    if (units.size() <= static_cast<std::size_t>(kind)) continue;
    units[static_cast<std::size_t>(kind)] = CatalogueUnit(ids[static_cast<std::size_t>(position)]);
  }
  BuildUnitTexts(units);
  return units;
}
