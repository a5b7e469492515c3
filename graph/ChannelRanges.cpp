// Requested ranges after a channel change, remembered views and the gear ratio text.

#include "ChannelRanges.h"

#include <cmath>

#include "NumberFormat.h"

namespace {

bool IsFirstAirFuel(const TChannel& channel) {
  return channel.FID == ChannelID(0, ctAirFuel);
}

bool Usable(TAxisRange range) {
  return std::isfinite(range.Max) && std::isfinite(range.Min) && range.Min <= range.Max;
}

void Widen(std::optional<TAxisRange>& range, TAxisRange more) {
  if (!range) {
    range = more;
    return;
  }
  if (more.Max > range->Max) range->Max = more.Max;
  if (more.Min < range->Min) range->Min = more.Min;
}

}  // namespace

void RememberView(TChannel& channel, TAxisRange own, TAxisRange x) {
  channel.FScaleYMax = own.Max;
  channel.FScaleYMin = own.Min;
  channel.FScaleXMax = x.Max;
  channel.FScaleXMin = x.Min;
}

std::optional<TAxisRange> RequestedYRange(std::span<const TChannel* const> shown, bool forceScale) {
  std::optional<TAxisRange> range;
  for (const TChannel* channel : shown) {
    if (!channel) continue;
    if (IsFirstAirFuel(*channel) && !forceScale) {
      range = TAxisRange{kAirFuelScaleMax, kAirFuelScaleMin};
      continue;
    }
    // A remembered range that no axis can show stands for none: the values' extremes instead.
    TAxisRange own{channel->FScaleYMax, channel->FScaleYMin};
    if (!Usable(own)) own = TAxisRange{channel->FYMax, channel->FYMin};
    if (Usable(own)) Widen(range, own);
  }
  return range;
}

std::optional<TAxisRange> XChannelRange(const TChannel& x) {
  const TAxisRange remembered{x.FScaleXMax, x.FScaleXMin};
  if (!(remembered.Max == 0 && remembered.Min == 0) && Usable(remembered)) return remembered;
  // Never stored: the values' own extremes, not 0..0, which would drag every later run's
  // X axis down to zero where it has no data.
  const TAxisRange values{x.FYMax, x.FYMin};
  if (Usable(values)) return values;
  return std::nullopt;
}

std::optional<TAxisRange> RequestedXRange(std::span<const TChannel* const> xChannels) {
  std::optional<TAxisRange> range;
  for (const TChannel* x : xChannels) {
    if (!x) continue;
    if (const std::optional<TAxisRange> own = XChannelRange(*x)) Widen(range, *own);
  }
  return range;
}

std::string GearRatioColumnText(const TRunData& run) {
  const TChannel* x = run.FXChannels.empty() ? nullptr : run.FXChannels[0];
  if (!x || !x->FGears) return "N/A";
  const TGears& gears = *x->FGears;
  if (gears.FSelected < 0 || static_cast<uint32_t>(gears.FSelected) >= gears.Count()) return "N/A";
  const float ratio = gears.FRatio[static_cast<size_t>(gears.FSelected)];
  if (!std::isfinite(ratio) || ratio == 1.0f) return "N/A";
  return FormatFloat("%.2F", ratio);
}
