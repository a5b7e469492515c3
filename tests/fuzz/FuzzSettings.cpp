// libFuzzer target for the settings as the registry hands them to the window: the input is the
// settings file, every value in it is read as each kind, and the rules the window applies on
// reading (ranges of levels, heights and modes, the placement record) decide on it. Whatever
// is stored, what the window takes is inside its ranges.

#include <stdlib.h>
#include <sys/stat.h>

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

// The registry's root for this process, removed when the run ends, and the settings file every
// input is written to, its folder made once. In memory (/dev/shm) where there is one, since each
// input is a settings file written, opened and maybe set aside.
class TScratchRoot {
 public:
  TScratchRoot() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    std::string folder = (base / "tw-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    FRoot = folder;
    FFile = TRegistry(FRoot).KeyFile(GraphKey::Path);
    std::filesystem::create_directories(FFile.parent_path());
  }
  ~TScratchRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(FRoot, ignored);
  }
  const std::filesystem::path& Root() const { return FRoot; }
  const std::filesystem::path& File() const { return FFile; }

 private:
  std::filesystem::path FRoot;
  std::filesystem::path FFile;
};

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
  static const TScratchRoot scratch;
  const std::filesystem::path& file = scratch.File();
  // The copy a damaged file of the last input was set aside in would make this input's copy
  // look for another name; each input starts with none.
  std::filesystem::path aside = file;
  aside += ".damaged";
  std::error_code ignored;
  std::filesystem::remove(aside, ignored);

  // The settings object keeps a parsed file while its size and time stay the same, and two
  // inputs of one size can be written within the same millisecond: a time of its own per
  // input (whole seconds, counting up) makes each one read afresh.
  static time_t stamp = 1'000'000'000;
  const timespec times[2] = {{++stamp, 0}, {stamp, 0}};
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  if (std::fflush(out) != 0 || ::futimens(::fileno(out), times) != 0) std::abort();
  if (std::fclose(out) != 0) std::abort();

  TRegistry reg(scratch.Root());
  if (!reg.OpenKey(GraphKey::Path, false)) return 0;
  for (const std::string& name : reg.GetValueNames())
    CheckValue(reg, name);
  for (const std::string_view name : {"Smoothing", "MainTitleFontHeight", "WP", "Graph0Ratio"})
    CheckValue(reg, std::string(name));
  reg.CloseKey();
  return 0;
}
