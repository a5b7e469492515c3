// Requested ranges after a channel change: the Y axis over the runs' shown channels, the X axis
// over their X channels, and the views the channels remember.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "ChannelRanges.h"

namespace {

// Infinity makes both a remembered range that is not finite and the empty value extremes that
// Channel gives by default.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A channel remembering the Y range (max, min) and the X range (xMax, xMin), with the value
// extremes (yMax, yMin).
TChannel Channel(uint32_t id, float max, float min, float xMax = 0, float xMin = 0,
                 float yMax = -kInf, float yMin = kInf) {
  // Ranges left at 0/0 count as never remembered, and the default extremes -inf/+inf as a channel
  // without values, as the cases below show.
  TChannel c;
  c.FID = id;
  c.FScaleYMax = max;
  c.FScaleYMin = min;
  c.FScaleXMax = xMax;
  c.FScaleXMin = xMin;
  c.FYMax = yMax;
  c.FYMin = yMin;
  return c;
}

constexpr uint32_t kPower = ctPower;
constexpr uint32_t kAirFuel = ctAirFuel;
// The second instance of air/fuel: 65536 added to the type gives the " - 2" channel.
constexpr uint32_t kAirFuel2 = 65536 + ctAirFuel;

TEST(ChannelRanges, RequestedYRangeOverTheRuns) {
  struct Case {
    const char* Name;
    std::vector<std::optional<TChannel>> Shown;  // per run; nullopt: the run shows none
    bool ForceScale;
    std::optional<TAxisRange> Expected;
  };
  // Y ranges are merged run by run: 400/20, 350/-5 and 450/30 give max 450 and min -5. A 0/0 range
  // still takes part, so the minimum becomes min(20, 0) = 0. Air/fuel gets 10..18 unless
  // ForceScale is set, and then 16/11 and 15/9 merge to 16/9. A remembered range that is not
  // finite falls back to the values' extremes, and the second channel, finite in neither, adds
  // nothing, which gives 380/12.
  const Case cases[] = {
      {"no run shows a channel", {std::nullopt, std::nullopt}, false, std::nullopt},
      {"one run: its remembered range", {Channel(kPower, 400, 20)}, false, TAxisRange{400, 20}},
      {"later runs widen, never narrow",
       {Channel(kPower, 400, 20), Channel(kPower, 350, -5), Channel(kPower, 450, 30)},
       false,
       TAxisRange{450, -5}},
      {"a run without the channel is passed over",
       {std::nullopt, Channel(kPower, 300, 10)},
       false,
       TAxisRange{300, 10}},
      {"never remembered (0/0) pulls in zero",
       {Channel(kPower, 400, 20), Channel(kPower, 0, 0)},
       false,
       TAxisRange{400, 0}},
      {"air/fuel: 10..18 whatever the runs remember",
       {Channel(kAirFuel, 16, 11), Channel(kAirFuel, 20, 9)},
       false,
       TAxisRange{18, 10}},
      {"air/fuel with ForceScale: the remembered ranges",
       {Channel(kAirFuel, 16, 11), Channel(kAirFuel, 15, 9)},
       true,
       TAxisRange{16, 9}},
      {"a remembered range that is not finite: the values' extremes",
       {Channel(kPower, -kInf, kInf, 0, 0, 380, 12), Channel(kPower, kInf, 0, 0, 0, -kInf, kInf)},
       false,
       TAxisRange{380, 12}},
      {"the second sensor's air/fuel is scaled like any channel",
       {Channel(kAirFuel2, 16, 11)},
       false,
       TAxisRange{16, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<const TChannel*> shown;
    for (const auto& channel : c.Shown)
      shown.push_back(channel ? &*channel : nullptr);
    EXPECT_EQ(RequestedYRange(shown, c.ForceScale), c.Expected);
  }
}

TEST(ChannelRanges, RequestedXRangeOverTheRuns) {
  struct Case {
    const char* Name;
    std::vector<std::optional<TChannel>> X;
    std::optional<TAxisRange> Expected;
  };
  // Unlike Y, an X view left at 0/0 is not used as a range but replaced by the values' extremes,
  // so 6800/3000 followed by values 7100/2600 gives 7100/2600. A channel with neither a view nor
  // values is skipped, so 5000/4000 stands alone.
  const Case cases[] = {
      {"no run has an X channel", {std::nullopt}, std::nullopt},
      {"the remembered view", {Channel(ctTime, 0, 0, 12, 2)}, TAxisRange{12, 2}},
      {"never stored: the values' extremes",
       {Channel(ctRPM, 0, 0, 0, 0, 7000, 2500)},
       TAxisRange{7000, 2500}},
      // The later run's unstored view does not drag the axis down to 0 rpm.
      {"later runs widen with their remembered view or their values",
       {Channel(ctRPM, 0, 0, 6800, 3000), Channel(ctRPM, 0, 0, 0, 0, 7100, 2600)},
       TAxisRange{7100, 2600}},
      {"the first run without an X channel: the next one starts the range",
       {std::nullopt, Channel(ctTime, 0, 0, 9, 1)},
       TAxisRange{9, 1}},
      {"a remembered view that is not finite: the values' extremes",
       {Channel(ctRPM, 0, 0, -kInf, kInf, 7000, 2500)},
       TAxisRange{7000, 2500}},
      {"a channel without values adds nothing",
       {Channel(ctRPM, 0, 0, 0, 0, -kInf, kInf), Channel(ctRPM, 0, 0, 5000, 4000)},
       TAxisRange{5000, 4000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<const TChannel*> x;
    for (const auto& channel : c.X)
      x.push_back(channel ? &*channel : nullptr);
    EXPECT_EQ(RequestedXRange(x), c.Expected);
  }
}

TEST(ChannelRanges, RememberViewKeepsTheOwnAxisAndTheXAxis) {
  TChannel c;
  // Pairs come max first, as in TAxisRange: {250, 50} sets FScaleYMax to 250 and FScaleYMin to 50.
  RememberView(c, {250, 50}, {8, 3});
  EXPECT_EQ(c.FScaleYMax, 250);
  EXPECT_EQ(c.FScaleYMin, 50);
  EXPECT_EQ(c.FScaleXMax, 8);
  EXPECT_EQ(c.FScaleXMin, 3);
  // What is remembered is what the next choice of the channel asks for.
  const TChannel* shown[] = {&c};
  // The extra parentheses keep the comma in the brace list from splitting the macro's arguments.
  EXPECT_EQ(RequestedYRange(shown, false), (TAxisRange{250, 50}));
  EXPECT_EQ(RequestedXRange(shown), (TAxisRange{8, 3}));
}

}  // namespace
