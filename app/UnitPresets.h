#pragma once

// The unit choice of the environment options as positions: for each of the twelve unit kinds
// (time .. pressure) the position of the chosen unit among the catalogue units of its kind.
// The SAE, Metric and Japanese presets are such positions.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Units.h"

inline constexpr int kChoiceKinds = 12;  // kinds 1..12; kind 0 (none) is never chosen
using TUnitChoice = std::array<int, kChoiceKinds>;

// The positions a preset selects.
TUnitChoice PresetChoice(TUnitSet set);

// The preset whose radio button shows as checked: Metric when every position equals Metric's,
// else Japanese, else SAE when all are 0; none otherwise.
std::optional<TUnitSet> CheckedPreset(const TUnitChoice& choice);

// The catalogue identifiers of a kind, in catalogue order.
std::vector<int32_t> KindUnits(int kind);

// The position of each kind's selected unit; -1 for a kind the table lacks or whose unit is not
// in the catalogue.
TUnitChoice ChoiceOfUnits(const TUnitTable& units);

// The selection with every kind at its chosen position; a kind at -1 or an impossible position
// keeps its unit from `current`.
TUnitTable UnitsOfChoice(const TUnitTable& current, const TUnitChoice& choice);
