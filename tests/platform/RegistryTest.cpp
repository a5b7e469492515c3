/*
 * Checks TRegistry, which keeps registry-style keys as INI files under a root folder, together
 * with the settings-table helpers and TRegKeyScope built on it. A key path becomes folders plus
 * one .ini file, with unsafe characters escaped. Values are opened on one key at a time, written
 * with a kind marker and held until Flush or CloseKey; a second TRegistry on the same root reads
 * only what reached disk. The tests also cover reading values back by case-insensitive names, a
 * backup kept beside a hand-damaged file, FIFOs in place of files, and storage that cannot be
 * used. Each test gets a fresh temporary folder from the fixture.
 */
#include "Registry.h"
#include "RegistryTable.h"
#include "TestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kTracewell = "\\Software\\Halvorn Research Inc.\\Tracewell";
// The graph key is a child of the key above.
constexpr std::string_view kGraph = "\\Software\\Halvorn Research Inc.\\Tracewell\\Graph";

// Reads the whole file raw, so comparisons are byte for byte.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the parent folders, so a test can plant a file before the registry has ever made the
// key.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class RegistryTest : public ::testing::Test {
 protected:
  // FDir is declared first so that it exists before FReg's initializer asks for its path.
  tw_test::TTempDir FDir;
  TRegistry FReg{FDir.Path()};
};

}  // namespace

TEST_F(RegistryTest, KeyPathsMapToFilesInsideTheRoot) {
  const auto& root = FDir.Path();
  // The leading Software component is dropped, the middle components become folders, and the last
  // one becomes the .ini file.
  EXPECT_EQ(FReg.KeyFile(kTracewell), root / "Halvorn Research Inc." / "Tracewell.ini");
  EXPECT_EQ(FReg.KeyFile(kGraph), root / "Halvorn Research Inc." / "Tracewell" / "Graph.ini");
  // Without the leading backslash, with doubled separators and another case of "Software".
  EXPECT_EQ(FReg.KeyFile("SOFTWARE\\\\Halvorn Research Inc.\\Data32\\"),
            root / "Halvorn Research Inc." / "Data32.ini");

  // Components that would leave the root or meet another key's file are escaped.
  EXPECT_EQ(FReg.KeyFile("\\Software\\..\\..\\etc"), root / "%2E%2E" / "%2E%2E" / "etc.ini");
  // '/' becomes %2F, and '%' itself becomes %25, so an escaped name cannot be mistaken for a raw
  // one.
  EXPECT_EQ(FReg.KeyFile("\\a/b\\c%d"), root / "a%2Fb" / "c%25d.ini");
  // The dot in a folder component is escaped too, so that a folder named after a key's file cannot
  // clash with that .ini file.
  EXPECT_EQ(FReg.KeyFile("\\Tracewell.ini\\x"), root / "Tracewell%2Eini" / "x.ini");

  // The empty path, the root and a bare Software map to no file, and cannot be opened even when
  // creation is allowed.
  for (std::string_view none : {"", "\\", "\\Software", "\\\\software\\\\"}) {
    EXPECT_TRUE(FReg.KeyFile(none).empty()) << none;
    EXPECT_FALSE(FReg.OpenKey(none, true)) << none;
  }
  // A registry with no root maps every key to nothing.
  EXPECT_TRUE(TRegistry(std::filesystem::path()).KeyFile(kGraph).empty());
}

TEST_F(RegistryTest, OpeningCreatesOnlyWhenAllowed) {
  EXPECT_FALSE(FReg.KeyExists(kGraph));
  EXPECT_FALSE(FReg.OpenKey(kGraph, false));
  EXPECT_FALSE(FReg.HasOpenKey());
  // With no key open, writes fail and reads report rsNoKey.
  EXPECT_FALSE(FReg.WriteInteger("x", 1));
  EXPECT_EQ(FReg.ReadInteger("x").Status, TRegStatus::rsNoKey);

  ASSERT_TRUE(FReg.OpenKey(kGraph, true));
  EXPECT_TRUE(FReg.KeyExists(kGraph));
  EXPECT_FALSE(FReg.KeyExists(kTracewell));  // a parent is a key of its own
  EXPECT_EQ(FReg.CurrentPath(), kGraph);
  FReg.CloseKey();
  // CloseKey left the file on disk, so opening without creation now succeeds.
  EXPECT_TRUE(FReg.OpenKey(kGraph, false));
}

TEST_F(RegistryTest, ValuesOfEveryKindSurviveAnotherInstance) {
  // Names and texts that INI files, QSettings groups and our own prefixes could trip over.
  const std::vector<std::string> names = {"Max Drift Rate", "a/b\\c", "100%25",   "@", "",
                                          "x=y;z,w #q",     "Grüße",  "[General]"};
  // The i-th name is written with the i-th text; texts[9] goes under its own name below.
  const std::vector<std::string> texts = {"",        " lead and trail ", "a,b,c", "x;y#z",
                                          "line\nb", "\"quoted\"",       "@@",    "str:int:5",
                                          "Ünïcödé", "C:\\Runs\\a.drf"};
  const std::vector<std::uint8_t> bytes = {0, 1, 0x7F, 0x80, 0xFF};
  ASSERT_TRUE(FReg.OpenKey(kTracewell, true));
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(FReg.WriteString(names[i], texts[i])) << names[i];
  }
  ASSERT_TRUE(FReg.WriteString("text9", texts[9]));
  // Both ends of the int32 range must come back unchanged.
  ASSERT_TRUE(FReg.WriteInteger("min", std::numeric_limits<std::int32_t>::min()));
  ASSERT_TRUE(FReg.WriteInteger("max", std::numeric_limits<std::int32_t>::max()));
  ASSERT_TRUE(FReg.WriteBool("flag", true));
  ASSERT_TRUE(FReg.WriteFloat("ratio", 0.1));
  // NaN is checked with isnan after reading, because NaN never compares equal.
  ASSERT_TRUE(FReg.WriteFloat("nan", std::numeric_limits<double>::quiet_NaN()));
  ASSERT_TRUE(FReg.WriteBinaryData("wp", bytes));
  // An empty binary value reads back as rsOk with no bytes, which is not the same as missing.
  ASSERT_TRUE(FReg.WriteBinaryData("empty", {}));
  // The values go to disk here, so the second instance below reads them from the file.
  ASSERT_TRUE(FReg.Flush());

  TRegistry again(FDir.Path());
  ASSERT_TRUE(again.OpenKey(kTracewell, false));
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(again.ValueExists(names[i])) << names[i];
    EXPECT_EQ(again.GetDataType(names[i]), TRegDataType::rdString) << names[i];
    EXPECT_EQ(again.ReadString(names[i]).Value, texts[i]) << names[i];
  }
  EXPECT_EQ(again.ReadString("text9").Value, texts[9]);
  EXPECT_EQ(*again.ReadInteger("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(*again.ReadInteger("max"), std::numeric_limits<std::int32_t>::max());
  // WriteBool stores an integer, true as 1.
  EXPECT_EQ(*again.ReadInteger("flag"), 1);
  EXPECT_EQ(*again.ReadFloat("ratio"), 0.1);
  EXPECT_TRUE(std::isnan(*again.ReadFloat("nan")));
  EXPECT_EQ(*again.ReadBinaryData("wp"), bytes);
  EXPECT_TRUE(again.ReadBinaryData("empty").Value.empty());
  EXPECT_EQ(again.ReadBinaryData("empty").Status, TRegStatus::rsOk);
  // The eight extra values are text9, min, max, flag, ratio, nan, wp and empty.
  EXPECT_EQ(again.GetValueNames().size(), names.size() + 8);
}

TEST_F(RegistryTest, FloatIsEightLittleEndianBytes) {
  ASSERT_TRUE(FReg.OpenKey(kGraph, true));
  ASSERT_TRUE(FReg.WriteFloat("Graph0Ratio", 0.75));
  // A float is stored as binary. 0.75 is 0x3FE8000000000000, written least significant byte first.
  EXPECT_EQ(FReg.GetDataType("Graph0Ratio"), TRegDataType::rdBinary);
  EXPECT_EQ(*FReg.ReadBinaryData("Graph0Ratio"),
            (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0xE8, 0x3F}));
  const std::uint8_t four[] = {1, 2, 3, 4};
  ASSERT_TRUE(FReg.WriteBinaryData("short", four));
  // Four bytes are not the eight a float needs, so the read reports rsWrongKind instead of
  // guessing.
  EXPECT_EQ(FReg.ReadFloat("short").Status, TRegStatus::rsWrongKind);
}

TEST_F(RegistryTest, WrongKindsAreReportedNotConverted) {
  ASSERT_TRUE(FReg.OpenKey(kGraph, true));
  ASSERT_TRUE(FReg.WriteString("text", "5"));
  ASSERT_TRUE(FReg.WriteInteger("number", 5));
  ASSERT_TRUE(FReg.WriteFloat("float", 5.0));

  EXPECT_EQ(FReg.ReadInteger("text").Status, TRegStatus::rsWrongKind);
  EXPECT_EQ(FReg.ReadBool("text").Status, TRegStatus::rsWrongKind);
  EXPECT_EQ(FReg.ReadFloat("number").Status, TRegStatus::rsWrongKind);
  EXPECT_EQ(FReg.ReadString("number").Status, TRegStatus::rsWrongKind);
  EXPECT_EQ(FReg.ReadInteger("float").Status, TRegStatus::rsWrongKind);
  EXPECT_EQ(FReg.ReadInteger("absent").Status, TRegStatus::rsMissing);
  // ValueOr gives the fallback whenever the status is not ok, here for a string read as an
  // integer.
  EXPECT_EQ(FReg.ReadInteger("text").ValueOr(7), 7);
  // The one conversion allowed: an integer reads as a bool, and 5 is true.
  EXPECT_EQ(*FReg.ReadBool("number"), true);

  // Another kind under the same name replaces the value.
  ASSERT_TRUE(FReg.WriteInteger("text", 3));
  EXPECT_EQ(*FReg.ReadInteger("text"), 3);
}

TEST_F(RegistryTest, HandEditedValuesThatAreNotOursAreWrongKind) {
  const auto file = FReg.KeyFile(kGraph);
  // Stored values carry an int: or bin: prefix. The file mixes unprefixed text, a list,
  // non-digits, 2^32 (beyond int32), an explicit plus sign, an odd count of hex digits and non-hex
  // digits, none of which are accepted.
  WriteFile(file,
            "[General]\n"
            "plain=5\n"
            "list=a, b\n"
            "intWord=int:abc\n"
            "intHuge=int:4294967296\n"
            "intPlus=int:+5\n"
            "binOdd=bin:abc\n"
            "binBad=bin:zz\n"
            "good=int:-1\n");
  ASSERT_TRUE(FReg.OpenKey(kGraph, false));
  for (const char* name : {"plain", "list", "intWord", "intHuge", "intPlus"}) {
    EXPECT_EQ(FReg.ReadInteger(name).Status, TRegStatus::rsWrongKind) << name;
    EXPECT_EQ(FReg.GetDataType(name), TRegDataType::rdUnknown) << name;
  }
  for (const char* name : {"binOdd", "binBad"}) {
    EXPECT_EQ(FReg.ReadBinaryData(name).Status, TRegStatus::rsWrongKind) << name;
    EXPECT_EQ(FReg.ReadFloat(name).Status, TRegStatus::rsWrongKind) << name;
  }
  // "int:-1" is the accepted form, so the same parser reads it.
  EXPECT_EQ(*FReg.ReadInteger("good"), -1);
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheFirstSpelling) {
  ASSERT_TRUE(FReg.OpenKey(kGraph, true));
  ASSERT_TRUE(FReg.WriteBool("SaveOnExit", false));
  // The lookup ignores case. Writing under another case updates the same entry, which keeps the
  // spelling it was first written with.
  EXPECT_TRUE(FReg.ValueExists("saveonexit"));
  ASSERT_TRUE(FReg.WriteBool("SAVEONEXIT", true));
  EXPECT_EQ(FReg.GetValueNames(), std::vector<std::string>{"SaveOnExit"});
  EXPECT_TRUE(*FReg.ReadBool("SaveOnExit"));
  EXPECT_TRUE(FReg.DeleteValue("saveOnExit"));
  EXPECT_FALSE(FReg.ValueExists("SaveOnExit"));
  // Deleting a name that is gone returns false.
  EXPECT_FALSE(FReg.DeleteValue("SaveOnExit"));
}

TEST_F(RegistryTest, NameWrittenByAnotherInstanceIsFoundInAnyCaseAfterAFlush) {
  ASSERT_TRUE(FReg.OpenKey(kGraph, true));
  ASSERT_TRUE(FReg.WriteInteger("Own", 1));
  EXPECT_FALSE(FReg.ValueExists("fresh"));  // a lookup that ignores case, before the other
  TRegistry other(FDir.Path());
  ASSERT_TRUE(other.OpenKey(kGraph, false));
  ASSERT_TRUE(other.WriteInteger("Fresh", 2));
  // CloseKey stores the other instance's value in the file.
  ASSERT_TRUE(other.CloseKey());
  // Our flush reads back what the other instance stored beside our own change.
  ASSERT_TRUE(FReg.WriteInteger("Own", 3));
  // Flush reads the file back, keeping the other instance's Fresh beside our Own = 3, and the
  // lookup that ignores case then knows the new name.
  ASSERT_TRUE(FReg.Flush());
  EXPECT_TRUE(FReg.ValueExists("fresh"));
  EXPECT_EQ(*FReg.ReadInteger("FRESH"), 2);
}

TEST_F(RegistryTest, FileThatIsNotPlainIniIsKeptAsideBeforeItIsRewritten) {
  // Rewriting keeps only what parses, so comments and broken lines would be lost.
  const auto file = FReg.KeyFile(kGraph);
  // Backups are named .damaged first, then .damaged-2 and so on.
  auto copy = file;
  copy += ".damaged";
  auto second = file;
  second += ".damaged-2";
  const std::string damaged = "[General]\n; by hand\nSmoothing=int:3\nthis line is no entry\n";
  WriteFile(file, damaged);

  ASSERT_TRUE(FReg.OpenKey(kGraph, false));
  EXPECT_EQ(*FReg.ReadInteger("Smoothing"), 3);
  // Opening leaves the damaged file as it is and copies it aside.
  EXPECT_EQ(FileText(file), damaged);
  EXPECT_EQ(FileText(copy), damaged);
  ASSERT_TRUE(FReg.OpenKey(kGraph, false));  // the same content is not copied twice
  EXPECT_FALSE(std::filesystem::exists(second));

  ASSERT_TRUE(FReg.WriteInteger("NumGraphs", 2));
  EXPECT_EQ(FileText(file), damaged);  // nothing is stored before the key is flushed
  ASSERT_TRUE(FReg.Flush());
  EXPECT_EQ(*FReg.ReadInteger("Smoothing"), 3);
  EXPECT_EQ(*FReg.ReadInteger("NumGraphs"), 2);
  // After the rewrite the copy still holds the original text, comment and broken line included.
  EXPECT_EQ(FileText(copy), damaged);

  // Now plain INI: further writes make no copies.
  ASSERT_TRUE(FReg.OpenKey(kGraph, false));
  ASSERT_TRUE(FReg.WriteInteger("NumGraphs", 3));
  ASSERT_TRUE(FReg.CloseKey());
  EXPECT_FALSE(std::filesystem::exists(second));

  // Where no copy can be made, the file is only read.
  WriteFile(file, damaged + "x\n");
  // A folder at .damaged and at each of .damaged-2 to .damaged-100 leaves no backup name the test
  // covers free.
  std::filesystem::remove(copy);
  std::filesystem::create_directories(copy);  // blocks .damaged
  for (int n = 2; n <= 100; ++n) {
    auto blocked = file;
    blocked += ".damaged-" + std::to_string(n);
    std::filesystem::create_directories(blocked);
  }
  ASSERT_TRUE(FReg.OpenKey(kGraph, false));
  EXPECT_EQ(*FReg.ReadInteger("Smoothing"), 3);
  // With no copy made, the key is only read: writes and deletes fail, and the file stays byte for
  // byte.
  EXPECT_FALSE(FReg.WriteInteger("NumGraphs", 4));
  EXPECT_FALSE(FReg.DeleteValue("Smoothing"));
  FReg.CloseKey();
  EXPECT_EQ(FileText(file), damaged + "x\n");
}

// A FIFO in place of a settings file, or of the copy kept beside a damaged one, is never read:
// the window would wait for a writer for ever. Here a writer holds each open, so a reader that
// did not check would block in its read instead.
TEST_F(RegistryTest, FifoInsteadOfAFileDoesNotBlock) {
  const auto file = FReg.KeyFile(kGraph);
  std::filesystem::create_directories(file.parent_path());
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // Opening a FIFO read-write does not wait for a peer, so this writer end can be held from within
  // the test.
  const int writer = ::open(file.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  // Neither open mode accepts the FIFO, and no key is left open.
  EXPECT_FALSE(FReg.OpenKey(kGraph, false));
  EXPECT_FALSE(FReg.OpenKey(kGraph, true));
  EXPECT_FALSE(FReg.HasOpenKey());
  ::close(writer);
  std::filesystem::remove(file);

  // A damaged file whose ".damaged" copy is a FIFO: the next name takes the copy.
  WriteFile(file, "[General]\nbroken line\n");
  auto copy = file;
  copy += ".damaged";
  // With a FIFO at .damaged, the copy goes to .damaged-2 instead.
  ASSERT_EQ(::mkfifo(copy.c_str(), 0600), 0);
  const int copyWriter = ::open(copy.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(copyWriter, 0);
  ASSERT_TRUE(FReg.OpenKey(kGraph, false));
  auto second = file;
  second += ".damaged-2";
  EXPECT_EQ(FileText(second), "[General]\nbroken line\n");
  FReg.CloseKey();
  ::close(copyWriter);
}

TEST_F(RegistryTest, UnusableStorageFailsCleanly) {
  // A file where the key's folder should be.
  WriteFile(FDir / "Halvorn Research Inc.", "not a folder");
  // A file stands where the key's folder should be, so the key cannot be created and writes fail.
  EXPECT_FALSE(FReg.OpenKey(kGraph, true));
  EXPECT_FALSE(FReg.WriteInteger("x", 1));
  // A folder where the key's file should be.
  std::filesystem::create_directories(FDir / "Other" / "Key.ini");
  // A folder named Key.ini stands where the key's file should be.
  EXPECT_FALSE(FReg.OpenKey("\\Software\\Other\\Key", true));
  EXPECT_FALSE(FReg.KeyExists("\\Software\\Other\\Key"));

  // The file cannot be replaced any more when the changes are stored: reported, not lost
  // silently.
  constexpr std::string_view kThird = "\\Software\\Third\\Key";
  ASSERT_TRUE(FReg.OpenKey(kThird, true));
  ASSERT_TRUE(FReg.WriteInteger("x", 1));
  const auto file = FReg.KeyFile(kThird);
  // After a write is buffered, the key's file is replaced by a folder, so storing on CloseKey
  // fails and reports false.
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);
  EXPECT_FALSE(FReg.CloseKey());
}

namespace {

namespace TestKey {
inline constexpr std::string_view Path = "\\Software\\Halvorn Research Inc.\\Benchlog7\\Data32";
// Each setting pairs a value name with a default; a setting without one reads back as the type's
// zero.
inline constexpr TRegSetting<double> MaxDriftRate{"Max Drift Rate", 0.75};
inline constexpr TRegSetting<std::int32_t> Correction{"Correction", 1};
inline constexpr TRegSetting<bool> SaveOnExit{"SaveOnExit", true};
// A '#' in the name is replaced by an index or a prefix: NameFor(3) gives "OldFile3", and
// NameFor("CursorFont") gives "CursorFontName".
inline constexpr TRegSetting<std::string> OldFile{"OldFile#"};
inline constexpr TRegSetting<std::string> FontName{"#Name", "Verdana"};
inline constexpr std::uint8_t kPlacement[] = {44, 0, 0, 0};
inline constexpr TRegSetting<TRegBytes> Placement{"WP", kPlacement};
}  // namespace TestKey

}  // namespace

TEST_F(RegistryTest, SettingsTableNamesDefaultsAndKinds) {
  EXPECT_EQ(TestKey::OldFile.NameFor(3), "OldFile3");
  EXPECT_EQ(TestKey::FontName.NameFor("CursorFont"), "CursorFontName");
  EXPECT_EQ(TestKey::Correction.NameFor(), "Correction");

  // The scope opens the key, creating it here, and converts to true when open.
  TRegKeyScope key(FReg, TestKey::Path);
  ASSERT_TRUE(key);
  // Missing: the table's defaults, or the type's zero without one.
  EXPECT_EQ(ReadSettingOr(FReg, TestKey::MaxDriftRate), 0.75);
  EXPECT_EQ(ReadSettingOr(FReg, TestKey::FontName, "AxisLabelFont"), "Verdana");
  // OldFile has no default, so a missing value reads back as the empty string.
  EXPECT_EQ(ReadSettingOr(FReg, TestKey::OldFile, 0), "");
  EXPECT_EQ(ReadSettingOr(FReg, TestKey::Placement), TRegBytes({44, 0, 0, 0}));
  EXPECT_EQ(ReadSetting(FReg, TestKey::SaveOnExit).Status, TRegStatus::rsMissing);

  // Of the wrong kind: also the default, and reported as such by ReadSetting.
  ASSERT_TRUE(FReg.WriteString("Correction", "6"));
  // The value is stored as a string but the setting is int32, so ReadSettingOr gives the default
  // 1.
  EXPECT_EQ(ReadSettingOr(FReg, TestKey::Correction), 1);
  EXPECT_EQ(ReadSetting(FReg, TestKey::Correction).Status, TRegStatus::rsWrongKind);

  // The index 2 fills the '#', so the value lands under "OldFile2".
  ASSERT_TRUE(WriteSetting(FReg, TestKey::OldFile, std::string("a.drf"), 2));
  EXPECT_EQ(*FReg.ReadString("OldFile2"), "a.drf");
  ASSERT_TRUE(WriteSetting(FReg, TestKey::SaveOnExit, false));
  // A bool setting is stored as an integer, false as 0.
  EXPECT_EQ(*FReg.ReadInteger("SaveOnExit"), 0);

  // The default is written only where nothing of that name exists, whatever its kind.
  EXPECT_TRUE(WriteDefaultIfMissing(FReg, TestKey::MaxDriftRate));
  EXPECT_EQ(*FReg.ReadFloat("Max Drift Rate"), 0.75);
  ASSERT_TRUE(FReg.WriteFloat("Max Drift Rate", 2.0));
  // A value already under that name is left alone, and the call still returns true.
  EXPECT_TRUE(WriteDefaultIfMissing(FReg, TestKey::MaxDriftRate));
  EXPECT_EQ(*FReg.ReadFloat("Max Drift Rate"), 2.0);
  EXPECT_TRUE(WriteDefaultIfMissing(FReg, TestKey::Correction));
  // Correction still holds the string written earlier: a value of the wrong kind also counts as
  // existing.
  EXPECT_EQ(FReg.ReadInteger("Correction").Status, TRegStatus::rsWrongKind);
  // For OldFile, which has no default, the call returns false and writes nothing.
  EXPECT_FALSE(WriteDefaultIfMissing(FReg, TestKey::OldFile, 9));
  EXPECT_FALSE(FReg.ValueExists("OldFile9"));
}

TEST_F(RegistryTest, KeyScopeClosesTheKey) {
  {
    TRegKeyScope key(FReg, kGraph);
    EXPECT_TRUE(FReg.HasOpenKey());
  }
  // Leaving the scope closed the key.
  EXPECT_FALSE(FReg.HasOpenKey());
  // The false argument stops creation, so the absent key stays unopened, and Close on an unopened
  // scope returns true.
  TRegKeyScope absent(FReg, kTracewell, false);
  EXPECT_FALSE(absent.IsOpen());
  EXPECT_TRUE(absent.Close());
}
