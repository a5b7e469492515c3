// libFuzzer target for the command line of tracewell-cli: the input, split at NUL bytes, is the
// argument list. Run files named in it are read (the seeds name the bundled samples; scripts/fuzz
// runs the target where samples/ holds short runs of the same names), and the export goes to a
// string. Options that would write files or the user's settings are dropped.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  // No files written, no settings read or written: --out, --out-dir and --registry go.
  std::erase_if(args, [](const std::string& arg) {
    return arg.starts_with("--o") || arg.starts_with("--r");
  });
  static const TCliCommand* const commands[] = {&kInfoCommand, &kExportCommand};
  std::ostringstream out, err;
  TCliIO io{out, err};
  const int code = RunCli(commands, args, io);
  if (code != kExitOk && code != kExitFailed && code != kExitUsage) std::abort();
  if (code == kExitUsage && err.str().empty()) std::abort();  // a refusal always says why
  return 0;
}
