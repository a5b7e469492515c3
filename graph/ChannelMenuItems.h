#pragma once

// The items of an axis button's channel menu, planned without a widget: one item per entry of
// the data set's channel table, in table order, so that an item's index is its entry.

#include <cstdint>
#include <string>
#include <vector>

#include "DllData.h"

struct TChannelMenuItem {
  std::string Caption;
  bool Visible = false;  // the entry may be chosen for the menu's axis
  bool operator==(const TChannelMenuItem&) const = default;
};

// " - n" naming instance n of a channel type (the power of a second drum is " - 2"); "" for the
// first instance, whose identifier is at most 65535.
std::string InstanceSuffix(int32_t id);

// The menu of axis `axis` (0..6) over the channel table; every item is hidden for an axis
// outside 0..6 or an entry the axis flags do not cover.
std::vector<TChannelMenuItem> ChannelMenuItems(const TDllData& data, int axis);
