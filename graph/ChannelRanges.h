#pragma once

// The ranges an axis asks for after its channel changed, and the views the channels remember,
// planned without a widget. Each channel keeps the last view of its axis (and of the X axis at
// that time) so that switching channels back and forth restores what the user was looking at.

#include <optional>
#include <span>
#include <string>

#include "RunData.h"

// A requested range of one axis.
struct TAxisRange {
  float Max = 0;
  float Min = 0;
  bool operator==(const TAxisRange&) const = default;
};

// The air/fuel ratio of the first sensor is shown on a fixed 10..18 scale unless ForceScale is
// on; the bounds of that scale.
inline constexpr float kAirFuelScaleMax = 18.0f;
inline constexpr float kAirFuelScaleMin = 10.0f;

// Stores the view of a channel's own axis and of the X axis in the channel.
void RememberView(TChannel& channel, TAxisRange own, TAxisRange x);

// The requested range of a Y axis after its channel changed: `shown` holds, in run order, the
// channel each run shows on that axis (null for a run that shows none). The first channel's
// remembered range, widened by those of the later ones; the first air/fuel channel gets 10..18
// unless `forceScale`. A remembered range that is not finite counts as the channel's value
// extremes. Nothing when no run shows a channel there.
std::optional<TAxisRange> RequestedYRange(std::span<const TChannel* const> shown, bool forceScale);

// The range a run's X channel asks for: the view it remembers, or, when it never stored one
// (0/0) or that view is not finite, the extremes of its values. Nothing when neither is a
// usable range.
std::optional<TAxisRange> XChannelRange(const TChannel& x);

// The requested X range after the X channel changed: the range of the first run's X channel
// (runs in order, null for a run without one), widened by those of the later runs.
std::optional<TAxisRange> RequestedXRange(std::span<const TChannel* const> xChannels);

// The run list's gear ratio text of a run: the ratio of the selected segment of its first X
// channel with two decimals, or "N/A" when it has none, it is not a finite number or it is the
// 1.0 a segment is reset to.
std::string GearRatioColumnText(const TRunData& run);
