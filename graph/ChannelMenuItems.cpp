// The channel menu's items from the channel table and its axis flags.

#include "ChannelMenuItems.h"

std::string InstanceSuffix(int32_t id) {
  if (id <= 65535) return {};
  return " - " + std::to_string(id / 65536 + 1);
}

std::vector<TChannelMenuItem> ChannelMenuItems(const TDllData& data, int axis) {
  const size_t count = data.FChannelIDs.size();
  const std::vector<uint8_t>* allowed =
      axis >= 0 && axis < kAxisCount ? &data.FAxisAllowed[static_cast<size_t>(axis)] : nullptr;
  std::vector<TChannelMenuItem> items(count);
  for (size_t i = 0; i < count; ++i) {
    // The name arrays are rebuilt after the table; until then an entry has no name yet.
    if (i < data.FChannelNames.size()) items[i].Caption = data.FChannelNames[i];
    items[i].Caption += InstanceSuffix(data.FChannelIDs[i]);
    items[i].Visible = allowed && i < allowed->size() && (*allowed)[i] != 0;
  }
  return items;
}
