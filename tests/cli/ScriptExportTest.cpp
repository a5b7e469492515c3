// Export output as scripts read it: one table for several runs with the run in a first column,
// header names that never repeat, and a requested channel that no run has as an error. Each
// invocation is parsed back, CSV with a CSV reader and JSON with a JSON parser.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace {

using namespace tw_test;

// In an expected row, "#" stands for a cell that reads back whole as a number; any other text
// must stand as it is.
constexpr const char* kNumber = "#";

void ExpectRow(const std::vector<std::string>& row, const std::vector<std::string>& expected) {
  ASSERT_EQ(row.size(), expected.size());
  for (size_t c = 0; c < row.size(); ++c) {
    SCOPED_TRACE(testing::Message() << "column " << c);
    if (expected[c] != kNumber) {
      EXPECT_EQ(row[c], expected[c]);
      continue;
    }
    char* end = nullptr;
    std::strtod(row[c].c_str(), &end);
    EXPECT_FALSE(row[c].empty());
    EXPECT_EQ(end, row[c].c_str() + row[c].size()) << row[c];
  }
}

struct TScriptCase {
  const char* Name;
  std::vector<std::string> Args;  // after "export"; sample names are replaced by their paths
  int Exit;
  std::vector<std::string> Header;    // empty: nothing on standard output
  std::vector<std::string> FirstRow;  // sample names again replaced by their paths
  const char* ErrorLine;              // a line standard error must hold, or null
};

const std::set<std::string> kSamples = {"mh703_pull.DRF", "mh100_pull.DRF", "m301_pull.DRF",
                                        "mh703_two_gears.DRF", "mh703_two_rollers.DRF"};

std::vector<std::string> WithPaths(std::vector<std::string> items) {
  for (std::string& item : items)
    if (kSamples.count(item)) item = SamplePath(item);
  return items;
}

TEST(ScriptExport, InvocationsReadBackAsOneTable) {
  const std::string power = "Power (hp)", torque = "Torque (ft-lbs)", time = "Time (s)";
  const std::string rpm = "Engine Speed (RPM x1000)";
  const TScriptCase cases[] = {
      {"one run: the file column comes first",
       {"mh703_pull.DRF"},
       0,
       {"File", time, power, torque},
       {"mh703_pull.DRF", kNumber, "", ""},
       nullptr},
      {"two runs form one table",
       {"m301_pull.DRF", "mh100_pull.DRF"},
       0,
       {"File", time, power, torque},
       {"m301_pull.DRF", kNumber, "", ""},
       nullptr},
      {"engine speed as X and as Y gets two names",
       {"--x", "rpm", "--y", "rpm,power", "mh703_pull.DRF"},
       0,
       {"File", time, rpm + " (x)", rpm + " (y1)", power},
       {"mh703_pull.DRF", kNumber, "", "", ""},
       nullptr},
      {"the same channel twice",
       {"--y", "power,power", "mh703_pull.DRF"},
       0,
       {"File", time, power + " (y1)", power + " (y2)"},
       {"mh703_pull.DRF", kNumber, "", ""},
       nullptr},
      {"a channel no run has is an error",
       {"--y", "power,power:2", "mh703_pull.DRF", "m301_pull.DRF"},
       1,
       {},
       {},
       "no run has the channel Power (hp) [2]: "},
      {"unless allowed",
       {"--allow-missing", "--y", "power:2", "mh703_pull.DRF"},
       0,
       {"File", time, power + " [2]"},
       {"mh703_pull.DRF", kNumber, ""},
       "warning: no run has the channel Power (hp) [2]: "},
      {"a channel some runs lack is a warning",
       {"--y", "power:2", "mh703_two_rollers.DRF", "mh703_pull.DRF"},
       0,
       {"File", time, power + " [2]"},
       {"mh703_two_rollers.DRF", kNumber, ""},
       ": no Power (hp) [2] channel"},
      {"blocks on request",
       {"--layout", "blocks", "m301_pull.DRF", "mh100_pull.DRF"},
       0,
       {"m301_pull.DRF"},
       {time, power, torque},
       nullptr},
      {"a bad layout",
       {"--layout", "wide", "m301_pull.DRF"},
       2,
       {},
       {},
       "bad --layout 'wide' (table or blocks)"},
  };
  for (const TScriptCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> args = {"export"};
    for (const std::string& arg : WithPaths(c.Args))
      args.push_back(arg);
    const TCliResult result = RunCli(args);
    EXPECT_EQ(result.FCode, c.Exit) << result.FErr;
    if (c.ErrorLine) {
      EXPECT_NE(result.FErr.find(c.ErrorLine), std::string::npos) << result.FErr;
    }
    if (c.Header.empty()) {
      EXPECT_EQ(result.FOut, "");
      continue;
    }
    const auto rows = ParseCsv(result.FOut);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], WithPaths(c.Header));
    ExpectRow(rows[1], WithPaths(c.FirstRow));
  }
}

TEST(ScriptExport, EveryRowCarriesItsRunAndRunsFollowInOrder) {
  const std::vector<std::string> names =
      WithPaths({"mh703_pull.DRF", "mh100_pull.DRF", "m301_pull.DRF", "mh703_two_gears.DRF",
                 "mh703_two_rollers.DRF"});
  std::vector<std::string> args = {"export"};
  args.insert(args.end(), names.begin(), names.end());
  const TCliResult result = RunCli(args);
  ASSERT_EQ(result.FCode, 0) << result.FErr;
  const auto rows = ParseCsv(result.FOut);
  ASSERT_GT(rows.size(), 1u);
  std::vector<std::string> order;
  for (size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), rows[0].size()) << "row " << r;
    if (order.empty() || order.back() != rows[r][0]) order.push_back(rows[r][0]);
  }
  EXPECT_EQ(order, names);
  // Each run's rows are as many as its own export has.
  for (const std::string& name : names) {
    const size_t alone = ParseCsv(RunCli({"export", name}).FOut).size() - 1;
    size_t together = 0;
    for (size_t r = 1; r < rows.size(); ++r)
      together += rows[r][0] == name;
    EXPECT_EQ(together, alone) << name;
  }
}

TEST(ScriptExport, JsonNamesItsColumnsUniquelyAndTrimsTheTitle) {
  const TCliResult result = RunCli({"export", "--format", "json", "--x", "rpm", "--y", "rpm,power",
                                    SamplePath("m301_pull.DRF")});
  ASSERT_EQ(result.FCode, 0) << result.FErr;
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(result.FOut), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonObject run = document.object()["runs"].toArray()[0].toObject();
  QStringList headers;
  for (const QJsonValue column : run["columns"].toArray())
    headers.append(column.toObject()["header"].toString());
  EXPECT_EQ(headers, (QStringList{"Time (s)", "Engine Speed (RPM x1000) (x)",
                                  "Engine Speed (RPM x1000) (y1)", "Power (hp)"}));
  const QJsonArray first = run["rows"].toArray()[0].toArray();
  EXPECT_EQ(first.size(), headers.size());
  // The M301 title is padded in the file: the title is trimmed, the raw text kept beside it.
  const QString title = run["title"].toString(), raw = run["title_raw"].toString();
  EXPECT_FALSE(title.endsWith(' '));
  EXPECT_TRUE(raw.endsWith(' '));
  EXPECT_EQ(raw.trimmed(), title);
}

}  // namespace
