// The channels an axis button's menu offers over a set of runs: per axis, the visible items
// in table order with their captions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChannelMenuItems.h"
#include "Units.h"

namespace {

// The channel list a reader makes for a run of `drums` drums (ordinals count per type).
std::unique_ptr<TRunData> RunWithDrums(uint32_t drums, bool airFuel = false) {
  // Time comes once per run, then each drum adds power, torque, speed and engine speed in that
  // order, so a second drum repeats the same captions and only their ordinals tell them apart.
  auto run = std::make_unique<TRunData>();
  run->AddChannel(ctTime, ukTime, "Time");
  for (uint32_t d = 0; d < drums; ++d) {
    run->AddChannel(ctPower, ukPower, "Power");
    run->AddChannel(ctTorque, ukTorque, "Torque");
    run->AddChannel(ctSpeed, ukSpeed, "Speed");
    run->AddChannel(ctRPM, ukEngineSpeed, "Engine Speed");
  }
  // Air/fuel is added once, after every drum's set.
  if (airFuel) run->AddChannel(ctAirFuel, ukAirFuel, "Air/Fuel");
  return run;
}

// Keeps only the visible items' captions in menu order, so a comparison checks both which channels
// an axis offers and their order.
std::vector<std::string> Offered(const TDllData& data, int axis) {
  std::vector<std::string> captions;
  for (const TChannelMenuItem& item : ChannelMenuItems(data, axis))
    if (item.Visible) captions.push_back(item.Caption);
  return captions;
}

using Names = std::vector<std::string>;

TEST(ChannelMenuItems, OfferedChannelsPerAxisOverASetOfRuns) {
  struct Case {
    const char* Name;
    std::vector<std::pair<uint32_t, bool>> Runs;  // drums, air/fuel
    Names X;
    Names Y;
  };
  // With two runs the table holds the union of their channels: the second run's air/fuel adds one
  // Y entry and the shared channels add none. With runs loaded, X offers neither power, torque nor
  // None.
  const Case cases[] = {
      {"no runs: only none, on every axis", {}, {"None"}, {"None"}},
      {"one drum",
       {{1, false}},
       {"Time", "Speed", "Engine Speed"},
       {"None", "Power", "Torque", "Speed", "Engine Speed"}},
      {"two runs with the same channels give one entry each",
       {{1, false}, {1, true}},
       {"Time", "Speed", "Engine Speed"},
       {"None", "Power", "Torque", "Speed", "Engine Speed", "Air/Fuel"}},
      {"a second drum: its channels numbered, its engine speed on no axis",
       {{2, false}},
       {"Time", "Speed", "Engine Speed", "Speed - 2"},
       {"None", "Power", "Torque", "Speed", "Engine Speed", "Power - 2", "Torque - 2",
        "Speed - 2"}},
  };
  // Each case starts from an empty data set. The names are built after the table because without
  // them the captions stay empty, as the last test shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TDllData data;
    data.FUnits = BuildDefaultUnits();
    for (const auto& [drums, airFuel] : c.Runs)
      data.AddRun(RunWithDrums(drums, airFuel));
    data.BuildChannelTable();
    data.BuildChannelNames();
    EXPECT_EQ(Offered(data, 0), c.X);
    // Every Y axis from 1 up offers the same list.
    for (int axis = 1; axis < kAxisCount; ++axis)
      EXPECT_EQ(Offered(data, axis), c.Y) << "axis " << axis;
  }
}

TEST(ChannelMenuItems, OneItemPerTableEntrySoThatTheIndexIsTheEntry) {
  TDllData data;
  data.FUnits = BuildDefaultUnits();
  data.AddRun(RunWithDrums(2));
  data.BuildChannelTable();
  data.BuildChannelNames();
  const auto items = ChannelMenuItems(data, 1);
  // There is one item per entry, hidden or not, which is what lets ChannelSelectionTest pick a
  // menu action by its table index.
  ASSERT_EQ(items.size(), data.ChannelCount());
  // The caption is name plus suffix: an identifier of 65536 + ctPower, for example, gives "Power -
  // 2".
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(items[i].Caption, data.FChannelNames[i] + InstanceSuffix(data.FChannelIDs[i]));
}

TEST(ChannelMenuItems, BadAxisOrATableWithoutNamesOrFlagsHidesItems) {
  TDllData data;
  data.FUnits = BuildDefaultUnits();
  data.AddRun(RunWithDrums(1));
  data.BuildChannelTable();
  // Names not built yet: captions are empty but the items are there.
  EXPECT_EQ(ChannelMenuItems(data, 1).size(), data.ChannelCount());
  // Axes outside the valid range still get their items, but every one is hidden.
  for (const int axis : {-1, 7, 1000}) {
    SCOPED_TRACE(axis);
    for (const auto& item : ChannelMenuItems(data, axis))
      EXPECT_FALSE(item.Visible);
  }
  // With one flag left only entry 0 can still show, and its caption is empty because the names
  // were never built.
  data.FAxisAllowed[2].resize(1);  // flags shorter than the table
  EXPECT_EQ(Offered(data, 2), Names{""});
}

TEST(ChannelMenuItems, InstanceSuffixNamesTheSecondAndLaterInstances) {
  // The identifier divided by 65536 is the instance: 13 and 65535 give 0 and no suffix, 65536 + 13
  // gives 1 and " - 2", and 2 * 65536 + 21 gives 2 and " - 3".
  const std::pair<int32_t, const char*> cases[] = {
      {13, ""}, {65535, ""}, {65536 + 13, " - 2"}, {2 * 65536 + 21, " - 3"}};
  for (const auto& [id, suffix] : cases)
    EXPECT_EQ(InstanceSuffix(id), suffix) << id;
}

}  // namespace
