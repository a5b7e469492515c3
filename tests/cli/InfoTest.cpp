// tracewell-cli info: the JSON report parses and carries the run's facts; texts from the run file
// come out as UTF-8.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>

#include "CliTestSupport.h"
#include "PullModel.h"
#include "RunSynth.h"
#include "TestSupport.h"

namespace {

using namespace tw_test;

// A parse error is recorded as a non-fatal failure; the caller then gets document.object(), which
// is empty when the text did not hold a JSON object.
QJsonObject ParseJson(const std::string& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  return document.object();
}

TEST(InfoJson, ReportsTheRunsAndTheFailures) {
  // One readable sample and one absent file: the exit status is 1, yet both appear in the runs
  // array, in argument order.
  const TCliResult result = RunCli(
      {"info", "--json", "--units", "metric", SamplePath("mh703_two_rollers.DRF"), "absent.DRF"});
  EXPECT_EQ(result.FCode, 1);
  const QJsonArray runs = ParseJson(result.FOut)["runs"].toArray();
  ASSERT_EQ(runs.size(), 2);
  const QJsonObject run = runs[0].toObject();
  EXPECT_EQ(run["variant"].toString(), "MH703");
  EXPECT_EQ(run["checksum"].toString(), "ok");
  EXPECT_EQ(run["drums"].toArray().size(), 2);
  EXPECT_EQ(run["drums"].toArray()[1].toObject()["name"].toString(), "40212");
  // The value keeps the file's own unit, while the display value is converted to the metric units
  // asked for.
  const QJsonObject altitude = run["conditions"].toObject()["altitude"].toObject();
  EXPECT_EQ(altitude["value"].toDouble(), 640);
  EXPECT_EQ(altitude["display"].toDouble(), 195);  // 640 ft in metres, rounded
  EXPECT_EQ(altitude["display_unit"].toString(), "m");
  bool secondPower = false;
  // Looks for the second roller's power channel, id 65549, titled in kW.
  for (const QJsonValue channel : run["channels"].toArray())
    secondPower |= channel.toObject()["id"].toInt() == 65549 &&
                   channel.toObject()["title"].toString() == "Power (kW)";
  EXPECT_TRUE(secondPower);
  const QJsonArray factors = run["correction_factors"].toArray();
  // Six correction factors are listed; the first has factor 1.0 and the second is named SAE.
  ASSERT_EQ(factors.size(), 6);
  EXPECT_EQ(factors[0].toObject()["factor"].toDouble(), 1.0);
  EXPECT_EQ(factors[1].toObject()["name"].toString(), "SAE");

  const QJsonObject failed = runs[1].toObject();
  EXPECT_FALSE(failed["ok"].toBool());
  EXPECT_EQ(failed["load_code"].toInt(), 1);
  // The failed entry carries ok false, load code 1 and its error in words.
  EXPECT_EQ(failed["errors"].toArray()[0].toString(), "cannot open");
}

// Windows-1252 bytes in the header become UTF-8, in JSON and in text; quotes and control
// characters cannot break the JSON, nor reach a terminal raw.
TEST(InfoTexts, Windows1252TitleAndNotes) {
  TPullSpec spec;
  // The title holds Windows-1252 é and ö, double quotes and an ESC sequence; the notes hold byte
  // 0x80, the euro sign in Windows-1252.
  spec.FTitle = "Caf\xE9 \"r\xF6ller\" \x1B[2J";
  spec.FNotes = "Line 1\r\n\x80 5 gain";
  TTempDir dir;
  const auto path = (dir / "texts.DRF").string();
  WriteRunFile(TPullModel(FitPullTime(spec, 3)).Run(), path);

  const TCliResult json = RunCli({"info", "--json", path});
  ASSERT_EQ(json.FCode, 0) << json.FErr;
  const QJsonObject run = ParseJson(json.FOut)["runs"].toArray()[0].toObject();
  // In JSON the ESC character survives, escaped, and the quotes cannot end the string early.
  EXPECT_EQ(run["title"].toString(), QString::fromUtf8("Caf\u00E9 \"r\u00F6ller\" \x1B[2J"));
  EXPECT_EQ(run["notes"].toString(), QString::fromUtf8("Line 1\r\n\u20AC 5 gain"));

  const TCliResult text = RunCli({"info", path});
  ASSERT_EQ(text.FCode, 0) << text.FErr;
  // In the text report the ESC character is replaced by '?', so the sequence never reaches the
  // terminal raw.
  EXPECT_NE(text.FOut.find("Caf\u00E9 \"r\u00F6ller\" ?[2J\n"), std::string::npos) << text.FOut;
  EXPECT_NE(text.FOut.find("\u20AC 5 gain\n"), std::string::npos);
}

// A file that fails to load still shows what its header gave, with the load code in words; a
// file without a known first line shows no header at all.
TEST(InfoFailed, ShowsTheHeaderReadBeforeTheFailure) {
  TTempDir dir;
  const auto cut = (dir / "cut.DRF").string();
  const std::string whole = ReadFile(SamplePath("mh703_pull.DRF"));
  // The first 300 bytes of the sample keep its header but cut off the data after it.
  std::ofstream(cut, std::ios::binary) << whole.substr(0, 300);
  const auto noise = (dir / "noise.DRF").string();
  // Starts with bytes no known run file starts with.
  std::ofstream(noise, std::ios::binary) << "\x8f\x13garbage\r\nmore";

  const TCliResult text = RunCli({"info", cut, noise});
  EXPECT_EQ(text.FCode, 1);
  EXPECT_NE(text.FOut.find("bad or truncated data"), std::string::npos) << text.FOut;
  EXPECT_NE(text.FOut.find("MH703"), std::string::npos) << text.FOut;
  EXPECT_NE(text.FOut.find("Header and tune, 91 octane\n"), std::string::npos) << text.FOut;
  // The searches from here on begin at the noise file's own report, so text from the cut file
  // cannot match them.
  const size_t noiseAt = text.FOut.find(noise);
  ASSERT_NE(noiseAt, std::string::npos);
  EXPECT_NE(text.FOut.find("(not a run file)", noiseAt), std::string::npos) << text.FOut;
  // No header fields, such as Title, are shown for a file whose first line is unknown.
  EXPECT_EQ(text.FOut.find("Title", noiseAt), std::string::npos) << text.FOut;

  const TCliResult json = RunCli({"info", "--json", cut, noise});
  const QJsonArray runs = ParseJson(json.FOut)["runs"].toArray();
  ASSERT_EQ(runs.size(), 2);
  const QJsonObject header = runs[0].toObject()["header"].toObject();
  EXPECT_FALSE(runs[0].toObject()["ok"].toBool());
  EXPECT_EQ(header["variant"].toString(), "MH703");
  EXPECT_EQ(header["title"].toString(), "Header and tune, 91 octane");
  // The JSON entry of the unknown file has no header object at all, while the cut file's entry
  // keeps its variant and title.
  EXPECT_FALSE(runs[1].toObject().contains("header"));
}

}  // namespace
