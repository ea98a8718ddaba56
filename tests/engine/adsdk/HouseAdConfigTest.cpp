// Reading the house-ad network's settings, and what a damaged file gives.
#include <gtest/gtest.h>

#include "engine/adsdk/HouseAdConfig.h"
#include "engine/core/Log.h"

namespace {

using engine::LogCapture;
using engine::ads::AdKind;
using engine::ads::HouseAdConfig;
using engine::ads::RewardOrder;

// Settings are read partly through For(kind) and partly through the named members, so the test
// also ties each kind to its own member. Fill is written as off, true and false to cover more than
// one spelling.
TEST(HouseAdConfig, ReadsEverySetting) {
    HouseAdConfig config = HouseAdConfig::Parse(R"(<AdNetwork>
        <Banner fill="off" latency="0.25" failure="Banner gone"/>
        <Interstitial fill="true" latency="2"/>
        <Rewarded fill="false" latency="3.5" failure="No video" rewardAmount="2.9" rewardType="gold"
                  videoSeconds="7.5" canCloseEarly="false" rewardOrder="Duplicated"
                  failToShow="true" showFailure="Player busy"/>
    </AdNetwork>)");
    EXPECT_FALSE(config.For(AdKind::Banner).fill);
    EXPECT_DOUBLE_EQ(config.banner.latencySeconds, 0.25);
    EXPECT_EQ(config.banner.failureMessage, "Banner gone");
    EXPECT_TRUE(config.interstitial.fill);
    EXPECT_DOUBLE_EQ(config.interstitial.latencySeconds, 2.0);
    // The Interstitial element gives no failure text, so the message must be the one a
    // default-built config has.
    EXPECT_EQ(config.interstitial.failureMessage, HouseAdConfig{}.interstitial.failureMessage);
    EXPECT_FALSE(config.rewarded.fill);
    EXPECT_DOUBLE_EQ(config.For(AdKind::Rewarded).latencySeconds, 3.5);
    EXPECT_EQ(config.rewarded.failureMessage, "No video");
    EXPECT_DOUBLE_EQ(config.rewardAmount, 2.9);
    EXPECT_EQ(config.rewardType, "gold");
    EXPECT_DOUBLE_EQ(config.videoSeconds, 7.5);
    EXPECT_FALSE(config.canCloseEarly);
    EXPECT_EQ(config.rewardOrder, RewardOrder::Duplicated);
    EXPECT_TRUE(config.failToShow);
    EXPECT_EQ(config.showFailureMessage, "Player busy");
}

// A damaged document and a piece of the log text it must cause. The match is on a part of the
// line, so a row can pin down as much or as little of the message as it needs.
struct BadValue {
    const char* xml;
    const char* logged;
};

// The expected log text names the case in the output, since it tells the rows apart better than
// the XML around it.
void PrintTo(const BadValue& c, std::ostream* out) { *out << c.logged; }

class HouseAdConfigBadValue : public ::testing::TestWithParam<BadValue> {};

// A damaged value, or a damaged file, is named in the log and the config
// keeps its defaults.
TEST_P(HouseAdConfigBadValue, LogsAndKeepsDefaults) {
    // Must exist before Parse runs, or the complaint would be logged with nothing capturing it.
    LogCapture log;
    HouseAdConfig config = HouseAdConfig::Parse(GetParam().xml);
    // Compared with a default-built config instead of written-out numbers, so changing a default
    // does not break this test.
    HouseAdConfig defaults;
    EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().xml;
    // A row damages one value or the whole document, yet all of these fields are checked each
    // time: a bad value must not disturb its neighbours.
    EXPECT_EQ(config.banner.fill, defaults.banner.fill);
    EXPECT_DOUBLE_EQ(config.banner.latencySeconds, defaults.banner.latencySeconds);
    EXPECT_DOUBLE_EQ(config.rewarded.latencySeconds, defaults.rewarded.latencySeconds);
    EXPECT_DOUBLE_EQ(config.rewardAmount, defaults.rewardAmount);
    EXPECT_DOUBLE_EQ(config.videoSeconds, defaults.videoSeconds);
    EXPECT_EQ(config.rewardOrder, defaults.rewardOrder);
    EXPECT_EQ(config.canCloseEarly, defaults.canCloseEarly);
}

// The rows cover text that is no number, trailing characters as in 1.5s, negative values, nan and
// inf, which standard number parsing accepts, and finite values out of range: a latency may be at
// most 3600, so 3600.5 is refused. An empty canCloseEarly counts as damaged, not as absent. One
// row pins the full message with resource name and range. The last three damage the document
// itself: cut off, wrong root element, empty.
INSTANTIATE_TEST_SUITE_P(
    Damaged, HouseAdConfigBadValue,
    ::testing::Values(BadValue{"<AdNetwork><Banner fill=\"maybe\"/></AdNetwork>", "fill=\"maybe\""},
                      BadValue{"<AdNetwork><Banner latency=\"-1\"/></AdNetwork>", "latency=\"-1\""},
                      BadValue{"<AdNetwork><Rewarded latency=\"1.5s\"/></AdNetwork>", "latency=\"1.5s\""},
                      BadValue{"<AdNetwork><Rewarded rewardAmount=\"ten\"/></AdNetwork>", "rewardAmount"},
                      BadValue{"<AdNetwork><Rewarded videoSeconds=\"nan\"/></AdNetwork>", "videoSeconds"},
                      // Finite but past what a wait or a reward can hold.
                      BadValue{"<AdNetwork><Banner latency=\"1e300\"/></AdNetwork>",
                               "Config/AdNetwork: Banner latency=\"1e300\" is not a number of seconds from 0 to 3600"},
                      BadValue{"<AdNetwork><Rewarded latency=\"3600.5\"/></AdNetwork>", "latency=\"3600.5\""},
                      BadValue{"<AdNetwork><Rewarded videoSeconds=\"inf\"/></AdNetwork>", "videoSeconds=\"inf\""},
                      BadValue{"<AdNetwork><Rewarded rewardAmount=\"1e300\"/></AdNetwork>", "rewardAmount=\"1e300\""},
                      BadValue{"<AdNetwork><Rewarded rewardAmount=\"-5\"/></AdNetwork>", "rewardAmount=\"-5\""},
                      BadValue{"<AdNetwork><Rewarded rewardOrder=\"Never\"/></AdNetwork>", "rewardOrder"},
                      BadValue{"<AdNetwork><Rewarded canCloseEarly=\"\"/></AdNetwork>", "canCloseEarly"},
                      BadValue{"<AdNetwork><Banner fill=", "unreadable"},
                      BadValue{"<Ads/>", "no AdNetwork element"},
                      BadValue{"", "No document element"}));

TEST(HouseAdConfig, MissingResourceGivesDefaults) {
    LogCapture log;
    // A missing resource is logged by name and still yields a usable config, with rewarded ads
    // filling.
    HouseAdConfig config = HouseAdConfig::Load("Config/NoSuchAdNetwork");
    EXPECT_TRUE(log.Contains("ad network config missing: Config/NoSuchAdNetwork"));
    EXPECT_TRUE(config.rewarded.fill);
}

// The packaged file must parse without a complaint.
TEST(HouseAdConfig, PackagedConfigIsClean) {
    LogCapture log;
    HouseAdConfig config = HouseAdConfig::Load();
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    // Only the sign is checked, which leaves the packaged values free to be tuned. Zero would mean
    // a video without length or a reward of nothing.
    EXPECT_GT(config.videoSeconds, 0.0);
    EXPECT_GT(config.rewardAmount, 0.0);
}

}  // namespace
