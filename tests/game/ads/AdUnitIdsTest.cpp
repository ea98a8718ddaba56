// The ad ids file: good ids are read, a bad one is named in the log and
// left empty, a file that cannot be read leaves every id empty.
#include <gtest/gtest.h>

#include "game/ads/AdUnitIds.h"
#include "support/EngineFixture.h"

namespace {

// Checks how ad ids are read, from XML text handed to Parse and from the content folder through
// Load. The parse cases share one parameterised test that compares the ids and the log, while the
// two Load tests run with no ids file and with the shipped one.
class AdIds : public testing_support::EngineFixture {};

// Only the app and banner ids vary. The other two are well formed, so a bad case logs one line and
// no more.
std::string IdsFile(const std::string& app, const std::string& banner) {
    return "<AdIds><App id=\"" + app + "\"/><Banner id=\"" + banner +
           "\"/><Interstitial id=\"pub-1/0000000002\"/><Rewarded id=\"pub-1/0000000003\"/></AdIds>";
}

struct IdsCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string xml;
    const char* appId;
    const char* bannerId;
    const char* logged;
};

// GoogleTest finds this by argument type and prints the name instead of raw bytes.
void PrintTo(const IdsCase& c, std::ostream* out) { *out << c.name; }

class AdIdsParse : public AdIds, public ::testing::WithParamInterface<IdsCase> {};

TEST_P(AdIdsParse, ReadsGoodIdsAndNamesBadOnes) {
    const AdUnitIds ids = AdUnitIds::Parse(GetParam().xml);
    EXPECT_EQ(ids.appId, GetParam().appId);
    EXPECT_EQ(ids.bannerId, GetParam().bannerId);
    const int lines = static_cast<int>(log.Lines().size());
    // A case with an expected text must log exactly one line containing it; a case without one
    // must log nothing.
    if (*GetParam().logged) {
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(log.Contains(GetParam().logged)) << (lines ? log.Lines().front() : "");
    } else {
        EXPECT_EQ(lines, 0);
        EXPECT_EQ(ids.rewardedId, "pub-1/0000000003");
    }
}

// An app id needs '~' before its number and a unit id needs '/', so pub-1/0000000000 is refused as
// an app id. A document that cannot be used gets one line in total, not one per element.
INSTANTIATE_TEST_SUITE_P(
    Files, AdIdsParse,
    ::testing::Values(
        IdsCase{"Good", IdsFile("pub-1~0000000000", "pub-1/0000000001"), "pub-1~0000000000", "pub-1/0000000001", ""},
        IdsCase{"AppWithUnitSeparator", IdsFile("pub-1/0000000000", "pub-1/0000000001"), "", "pub-1/0000000001",
                "<App id=\"pub-1/0000000000\"> is not an id"},
        IdsCase{"ShortNumber", IdsFile("pub-1~0000000000", "pub-1/12345"), "pub-1~0000000000", "",
                "<Banner id=\"pub-1/12345\"> is not an id"},
        IdsCase{"NoPublisher", IdsFile("pub-1~0000000000", "/0000000001"), "pub-1~0000000000", "",
                "<Banner id=\"/0000000001\">"},
        IdsCase{"MissingElement", "<AdIds><App id=\"pub-1~0000000000\"/><Interstitial id=\"pub-1/0000000002\"/>"
                "<Rewarded id=\"pub-1/0000000003\"/></AdIds>", "pub-1~0000000000", "", "<Banner> is missing"},
        IdsCase{"NotXml", "<AdIds><App id=", "", "", "not an <AdIds> document"},
        IdsCase{"WrongRoot", "<Ids/>", "", "", "not an <AdIds> document"}),
    [](const ::testing::TestParamInfo<IdsCase>& c) { return std::string(c.param.name); });

TEST_F(AdIds, MissingFileLogsOneLine) {
    const AdUnitIds ids = AdUnitIds::Load();
    EXPECT_TRUE(ids.appId.empty() && ids.bannerId.empty() && ids.interstitialId.empty() && ids.rewardedId.empty());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"ad ids: Config/AdIds not found, ads run without ids"});
}

TEST_F(AdIds, ShippedFileHoldsWellFormedIds) {
    engine::Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
    const AdUnitIds ids = AdUnitIds::Load();
    // The separator is passed in because it differs between app and unit ids.
    EXPECT_TRUE(AdUnitIds::IsWellFormed(ids.appId, '~'));
    for (const std::string* unit : {&ids.bannerId, &ids.interstitialId, &ids.rewardedId}) {
        EXPECT_TRUE(AdUnitIds::IsWellFormed(*unit, '/')) << *unit;
    }
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
