// The graph's strings are read by position: the correction factor's slot stays even when no
// factor is chosen, or every later string would move up one place.

#include <gtest/gtest.h>

#include "CorrectionFactor.h"
#include "GphData.h"
#include "GraphHost.h"
#include "Language.h"
#include "StringIds.h"

namespace {

TEST(GraphHost, GraphStringsKeepTheirPlacesWithAndWithoutAFactor) {
  SetLanguage(kLangIdEnglish);
  TGphData data;
  data.FCFs = LoadCorrectionFactors();
  struct TCase {
    const char* Name;
    int CFIndex;
    QString Factor;
  };
  const TCase cases[] = {
      {"first factor", 0, QString::fromStdString(CFString(data.FCFs[0].FIndex, 1))},
      {"no factor chosen", -1, QString()},
      {"index past the table", static_cast<int>(data.FCFs.size()), QString()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    data.FCFIndex = c.CFIndex;
    QStringList list{QStringLiteral("stale")};
    FillGraphStrings(data, list, kGraphStringCount);
    ASSERT_EQ(list.size(), kGraphStringCount + 1);
    EXPECT_EQ(list[0], c.Factor);
    EXPECT_EQ(list[1], QString::fromStdString(LangStr(kStrMainTitle)));
    for (int k = 2; k <= kGraphStringCount; ++k)
      EXPECT_EQ(list[k], QString::fromStdString(LangStr(GraphStringId(k)))) << k;
  }
}

}  // namespace
