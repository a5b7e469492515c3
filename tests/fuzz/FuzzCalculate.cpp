// libFuzzer target over the computation: a run file's bytes are loaded as the window loads them,
// then every channel of the run is computed through CalculateData against an X channel, a
// correction factor and a smoothing level (0, 1, 2 or 5) that the bytes choose, and the graph's
// value ranges are taken. Stretches of every length reach the smoothing this way. Short runs
// reach every path of the computation, so the inputs are kept small (scripts/fuzz): a long run
// only repeats the same work over more points.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "CorrectionFactor.h"
#include "GphData.h"
#include "RunFile.h"
#include "RunFileBytes.h"

namespace {

// Beyond 1,024 points, so that the smoothing's transforms cross a power of two.
constexpr uint32_t kLongestRun = 1100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // What does not depend on the input is built once.
  static const TUnitTable units = BuildUnitSet(TUnitSet::Metric);
  static const TCorrectionFactorTable factors = LoadCorrectionFactors();
  TGphData set;
  set.FUnits = units;
  set.BuildUnitNames();
  set.FCFs = factors;
  set.FOptions.FClutchPower = true;
  auto run = std::make_unique<TRunData>();
  run->FCleanRPM = size % 2;
  const uint16_t code = LoadRunBytes(std::span<const uint8_t>(data, size), "fuzz.DRF", *run,
                                     set.FUnits, set.FOptions);
  if (code & 0xFF) return 0;
  // A mutated time stretches most runs to the longest time base, and a run of 16,383 points
  // takes a hundred times as long as one of a few hundred while it only repeats the same paths
  // over more points; the smoothing's own tests go through every transform size.
  if (run->FNumPoints > kLongestRun) return 0;
  set.AddRun(std::move(run));
  set.BuildChannelTable();
  set.BuildChannelNames();

  // One X channel, correction factor and smoothing level per input, chosen by its bytes, so
  // that the corpus covers every combination while each input stays quick.
  uint32_t mix = 2166136261u;
  for (size_t i = 0; i < size; ++i)
    mix = (mix ^ data[i]) * 16777619u;
  constexpr int kLevels[] = {0, 1, 2, 5};
  set.FXChannel = 1 + static_cast<int32_t>(mix % 3);
  set.FCFIndex = static_cast<int32_t>((mix / 3) % set.FCFs.size());
  set.FSmoothing = kLevels[(mix / 32) % 4];
  const bool showNegative = (mix >> 10) & 1;
  const uint32_t entries = set.ChannelCount();
  // Every channel of the table, twelve line slots at a time.
  for (uint32_t first = 1; first == 1 || first < entries; first += kLineSlots) {
    set.FYChannel.fill(0);
    for (uint32_t slot = 0; slot < kLineSlots && first + slot < entries; ++slot)
      set.FYChannel[slot] = set.FChannelIDs[first + slot];
    set.CalculateData();
    set.CalcRunRanges(0, showNegative);
    set.CalcDataRanges();
    for (int axis = 0; axis < kAxisCount; ++axis) {
      // The graph scales its axes from these: always finite numbers.
      if (!std::isfinite(set.GetDataMax(axis)) || !std::isfinite(set.GetDataMin(axis)))
        std::abort();
    }
  }
  return 0;
}
