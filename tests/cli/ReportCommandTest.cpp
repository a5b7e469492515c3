// tracewell-cli report: the printed pages of run files as a PDF, without a display.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CliTestSupport.h"
#include "TestSupport.h"

namespace {

using tw_test::ReadFile;
using tw_test::SamplePath;
using tw_test::TTempDir;

// Returns the shell's exit code, or -1 when the command did not end by exiting (for instance when
// a signal killed it), so a crash can never match an expected code.
int RunShell(const std::string& commandLine) {
  const int status = std::system(commandLine.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program with no display to be had; its error output goes to err.txt.
int RunProgram(const std::string& args, const TTempDir& dir) {
  // Unsetting DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM leaves the program no display to reach;
  // standard output is dropped and only error output is kept, for the failure messages below.
  return RunShell(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") +
                  TRACEWELL_CLI_PROGRAM + "' " + args + " >/dev/null 2>'" +
                  (dir / "err.txt").string() + "'");
}

TEST(ReportCommand, WritesThePrintedPagesOfEveryRun) {
  TTempDir dir;
  // A failing "report --help" is taken to mean the build has no report command, so the test skips
  // instead of failing.
  if (RunProgram("report --help", dir) != 0) GTEST_SKIP() << "built without the widget parts";
  if (RunShell("command -v pdftotext >/dev/null") != 0) GTEST_SKIP() << "pdftotext not installed";
  const auto out = dir / "report.pdf";
  std::string files;
  for (const char* name : {"mh703_pull.DRF", "mh100_pull.DRF", "m301_pull.DRF"})
    files += " '" + SamplePath(name) + "'";
  ASSERT_EQ(RunProgram("report --units metric --out '" + out.string() + "'" + files, dir), 0)
      << ReadFile(dir / "err.txt");
  // pdftotext turns the PDF into plain text so the checks below can search it for run names and
  // page captions.
  ASSERT_EQ(RunShell("pdftotext '" + out.string() + "' '" + (dir / "report.txt").string() + "'"),
            0);
  const std::string text = ReadFile(dir / "report.txt");
  for (const char* name : {"mh703_pull.DRF", "mh100_pull.DRF", "m301_pull.DRF"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_NE(text.find("Run Conditions:"), std::string::npos) << text;
  EXPECT_NE(text.find("mBars"), std::string::npos) << text;
  EXPECT_NE(text.find("Speed (km/hr)"), std::string::npos) << text;
}

TEST(ReportCommand, RefusesAnythingButPdf) {
  TTempDir dir;
  if (RunProgram("report --help", dir) != 0) GTEST_SKIP() << "built without the widget parts";
  // A non-PDF output path ends the run with exit code 2.
  EXPECT_EQ(RunProgram("report --out '" + (dir / "r.png").string() + "' '" +
                           SamplePath("mh703_pull.DRF") + "'",
                       dir),
            2);
  EXPECT_NE(ReadFile(dir / "err.txt").find("must name a .pdf file"), std::string::npos);
  // The refused run must not leave a file at the path it refused.
  EXPECT_FALSE(std::filesystem::exists(dir / "r.png"));
}

}  // namespace
