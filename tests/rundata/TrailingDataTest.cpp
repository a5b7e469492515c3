// A run file that goes on far past its last record loads as the run it holds, and says so.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RunReaderFixtures.h"

namespace {

using reader_test::EvenDrum;
using reader_test::Load;
using reader_test::MHRun;

TEST(TrailingData, LongTailAfterTheRecordsIsFlagged) {
  struct TCase {
    const char* Name;
    TSynthVariant Variant;
    std::size_t Tail;
    bool Flagged;
  };
  const TCase cases[] = {
      {"MH100 as written", TSynthVariant::MH100, 0, false},
      {"MH100 with a little padding", TSynthVariant::MH100, 4096, false},
      {"MH100 with a long tail", TSynthVariant::MH100, 4097, true},
      {"MH100 with megabytes of junk", TSynthVariant::MH100, 3u << 20, true},
      {"MH703 with megabytes of junk", TSynthVariant::MH703, 3u << 20, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<uint8_t> bytes = WriteRunBytes(MHRun({EvenDrum(400, 20000)}, c.Variant));
    TRunData clean;
    ASSERT_EQ(Load(bytes, clean) & 0xFF, 0);
    for (std::size_t i = 0; i < c.Tail; ++i)
      bytes.push_back(static_cast<uint8_t>(i * 131 + 7));
    TRunData run;
    EXPECT_EQ(Load(bytes, run) & 0xFF, 0);
    EXPECT_EQ((run.FFlags & kFlagTrailingData) != 0, c.Flagged);
    EXPECT_EQ(run.FNumPoints, clean.FNumPoints);  // the same run either way
  }
}

}  // namespace
