// The viewer's command line: which arguments are options and which are files to open.

#include "ProgramArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Files holds the expected file arguments in their command-line order.
struct TArgumentsCase {
  const char* Name;
  std::vector<std::string> Args;
  TProgramAction Action;
  std::vector<std::string> Files;
};

// From the cases: help wins over version in either order. File names are still collected when an
// option is chosen. "--" turns everything after it into a file. A dash word that is not a known
// option is treated as a file.
TEST(ProgramArguments, OptionsAndFiles) {
  using enum TProgramAction;
  const TArgumentsCase cases[] = {
      {"no arguments", {}, paOpen, {}},
      {"files in order", {"b.DRF", "a.003"}, paOpen, {"b.DRF", "a.003"}},
      {"help", {"--help"}, paHelp, {}},
      {"short help among files", {"a.DRF", "-h"}, paHelp, {"a.DRF"}},
      {"version", {"--version"}, paVersion, {}},
      {"help wins over version", {"--version", "--help"}, paHelp, {}},
      {"after -- everything is a file", {"--", "--help", "-h"}, paOpen, {"--help", "-h"}},
      {"an unknown dash name is a file", {"-odd.DRF"}, paOpen, {"-odd.DRF"}},
  };
  for (const TArgumentsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Only Action and Files are compared.
    const TProgramArguments parsed = ParseProgramArguments(c.Args);
    EXPECT_EQ(parsed.Action, c.Action);
    EXPECT_EQ(parsed.Files, c.Files);
  }
}

}  // namespace
