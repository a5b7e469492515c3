// libFuzzer target for the settings as the registry hands them to the window: the input is the
// settings file, every value in it is read as each kind, and the rules the window applies on
// reading (ranges of levels, heights and modes, the placement record) decide on it. Whatever
// is stored, what the window takes is inside its ranges.

#include <stdlib.h>

#include <QList>
#include <QRect>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Registry.h"
#include "SettingsKeys.h"
#include "WindowPlacement.h"

namespace {

const std::filesystem::path& FuzzRoot() {
  static const std::filesystem::path root = [] {
    std::string folder = "/tmp/tw-fuzz-settings-XXXXXX";
    if (!::mkdtemp(folder.data())) std::abort();
    return std::filesystem::path(folder);
  }();
  return root;
}

void CheckValue(const TRegistry& reg, const std::string& name) {
  if (const auto v = reg.ReadInteger(name); v.Status == TRegStatus::rsOk) {
    const std::int32_t n = v.Value;
    if (SettingsRules::Correction(n, 6) < 0 || SettingsRules::Correction(n, 6) >= 6) std::abort();
    if (SettingsRules::LabelType(n) < 0 || SettingsRules::LabelType(n) > 5) std::abort();
    if (SettingsRules::NumGraphs(n) < 0 || SettingsRules::NumGraphs(n) > 3) std::abort();
    if (SettingsRules::DataMargin(n) < 0 || SettingsRules::DataMargin(n) > 90) std::abort();
    if (SettingsRules::ZoomMode(n) < 0 || SettingsRules::ZoomMode(n) > 2) std::abort();
    if (SettingsRules::Smoothing(n) < 0 || SettingsRules::Smoothing(n) > 5) std::abort();
    if (SettingsRules::FontHeight(n) && (n > 144 || n < -144)) std::abort();
    if (SettingsRules::PaneHeight(n) && (n < 1 || n > 20000)) std::abort();
  }
  reg.ReadString(name);
  reg.ReadFloat(name);
  if (const auto bytes = reg.ReadBinaryData(name); bytes.Status == TRegStatus::rsOk) {
    if (const auto placement = DecodePlacement(bytes.Value)) {
      if (EncodePlacement(*placement) != bytes.Value) std::abort();
      const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
      if (PlacementUsable(*placement, screens)) {
        const QRect rect = NormalRect(*placement);
        if (rect.width() < 100 || rect.height() < 100) std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path& root = FuzzRoot();
  std::error_code ignored;
  std::filesystem::remove_all(root / "Halvorn Research Inc.", ignored);
  TRegistry reg(root);
  const std::filesystem::path file = reg.KeyFile(GraphKey::Path);
  std::filesystem::create_directories(file.parent_path());
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  if (std::fclose(out) != 0) std::abort();

  if (!reg.OpenKey(GraphKey::Path, false)) return 0;
  for (const std::string& name : reg.GetValueNames())
    CheckValue(reg, name);
  for (const std::string_view name : {"Smoothing", "MainTitleFontHeight", "WP", "Graph0Ratio"})
    CheckValue(reg, std::string(name));
  reg.CloseKey();
  return 0;
}
