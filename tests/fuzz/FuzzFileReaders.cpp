// libFuzzer target for the file-level readers: each input is written to a file, which is then
// read as a units file, a palette file and a run file, through the one checked open. Whatever
// the bytes, a reader answers with a result or a refusal, within its size limit.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CheckedFile.h"
#include "PaletteFile.h"
#include "RunFile.h"
#include "RunFileBytes.h"
#include "Units.h"

namespace {

// A private folder of this process, removed when the run ends. In memory (/dev/shm) where
// there is one: every input is written and opened several times, and a disk makes that the
// bulk of the work.
class TScratchFolder {
 public:
  TScratchFolder() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    std::string folder = (base / "tw-fuzz-readers-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    FFolder = folder;
    FFile = (FFolder / "input").string();
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
  }
  const std::string& File() const { return FFile; }

 private:
  std::filesystem::path FFolder;
  std::string FFile;
};

const std::string& FuzzFile() {
  static const TScratchFolder scratch;
  return scratch.File();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = FuzzFile();
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  if (std::fclose(out) != 0) std::abort();

  TUnitTable units;
  if (ReadSelectedUnits(file, units) && !IsValidUnitSelection(units)) std::abort();
  if (!ReadSelectedUnits(file, units) && !units.empty()) std::abort();

  if (const auto palette = ReadPaletteFile(file)) {
    if (palette->empty() || palette->size() > 256) std::abort();
  }

  std::vector<uint8_t> bytes;
  const bool whole = ReadRunFileBytes(file, bytes, 4096);
  if (whole != (size <= 4096) || (whole && bytes.size() != size)) std::abort();
  if (!whole && !bytes.empty()) std::abort();
  if (ReadRegularFile(file, bytes, 64) == TFileRead::frOk && size > 64) std::abort();

  const int check = CheckRunFile(file);
  if (check != 0 && check != kLoadNotRunFile) std::abort();
  TRunData run;
  ReadRunHeader(file, run);
  return 0;
}
