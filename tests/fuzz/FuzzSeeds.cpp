// Writes the starting corpus of the fuzz targets that the samples and the synthesizer do not
// cover: valid units files, a palette file, settings files and hand-off messages, and command
// lines over the sample runs.
//   fuzz_seeds DIR     writes DIR/<target>/seed-*

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Units.h"

namespace {

void Put(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

std::string Le32(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

std::string Message(uint32_t tag, const std::string& payload) {
  return Le32(tag) + Le32(static_cast<uint32_t>(payload.size())) + payload;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];

  // Units files, one per unit set.
  const std::pair<const char*, TUnitSet> sets[] = {
      {"sae", TUnitSet::SAE}, {"metric", TUnitSet::Metric}, {"japanese", TUnitSet::Japanese}};
  for (const auto& [name, set] : sets) {
    std::string bytes;
    if (!FormatSelectedUnits(BuildUnitSet(set), bytes)) return 1;
    Put(root / "fuzz_selected_units", std::string("seed-") + name, bytes);
    Put(root / "fuzz_file_readers", std::string("seed-units-") + name, bytes);
  }

  // A palette of 16 entries.
  std::string palette = "RIFF" + Le32(4 + 8 + 4 + 16 * 4) + "PAL data" + Le32(4 + 16 * 4);
  palette += std::string("\x00\x03", 2) + std::string("\x10\x00", 2);
  for (int i = 0; i < 16; ++i)
    palette += std::string{static_cast<char>(i * 16), static_cast<char>(255 - i * 16), 0, 0};
  Put(root / "fuzz_palette_file", "seed-16", palette);
  Put(root / "fuzz_file_readers", "seed-palette-16", palette);

  // Settings as the window writes them, and a few it must refuse.
  Put(root / "fuzz_settings", "seed-graph",
      "[General]\nSmoothing=int:3\nCorrection=int:1\nNumGraphs=int:2\nDataMargin=int:5\n"
      "ZoomMode=int:2\nGraph0Ratio=bin:000000000000f03f\nMainTitleFontHeight=int:-16\n"
      "MultiLabelFontName=str:Verdana\nTopTitle=str:Pull\n");
  Put(root / "fuzz_settings", "seed-placement",
      "[General]\nWP=bin:2c0000000000000001000000ffffffffffffffffffffffffffffffff"
      "6400000064000000e8030000bc020000\nToolBarSize=int:16\nListViewHeight=int:120\n");
  Put(root / "fuzz_settings", "seed-hostile",
      "[General]\nSmoothing=int:99\nMainTitleFontHeight=int:100000\n"
      "MultiLabelFontHeight=int:-2147483648\nGraph1Ratio=bin:000000000000f07f\n");

  // Hand-off streams: the chunk size byte, then a raise and two names.
  Put(root / "fuzz_instance_messages", "seed-handoff",
      std::string(1, '\x07') + Message(1028, "") + Message(1027, "/runs/a.drf") +
          Message(1027, "/runs/\xc3\xa9t\xc3\xa9 r.drf"));
  Put(root / "fuzz_instance_messages", "seed-oversized",
      std::string(1, '\x01') + Le32(1027) + Le32(5000));

  // Command lines over the samples (the fuzzer runs in the source folder).
  const std::string nul(1, '\0');
  const std::vector<std::string> lines = {
      "info" + nul + "samples/mh703_pull.DRF",
      "info" + nul + "--json" + nul + "samples/m301_pull.DRF",
      "export" + nul + "--x" + nul + "rpm" + nul + "--smoothing" + nul + "0" + nul + "--y" + nul +
          "af" + nul + "samples/mh703_pull.DRF",
      "export" + nul + "--format" + nul + "json" + nul + "--cf" + nul + "din" + nul + "--units" +
          nul + "metric" + nul + "samples/mh703_two_gears.DRF",
      "export" + nul + "--x" + nul + "rpm" + nul + "--gear" + nul + "2" + nul +
          "samples/mh703_two_gears.DRF",
      "--help",
      "export" + nul + "--bogus",
  };
  for (std::size_t i = 0; i < lines.size(); ++i)
    Put(root / "fuzz_cli_args", "seed-" + std::to_string(i), lines[i]);
  return 0;
}
