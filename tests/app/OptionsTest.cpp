// The command line: run lengths must be a number of seconds a frame count
// can hold; anything else is refused with the option named.
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"

namespace {

// Runs argument lists through app::ParseOptions and checks the parsed fields, or the exact error
// text when a value is refused. Each test hands its arguments to Parse, which puts a program name
// in front as argv[0] and passes the list's own length as argc. No null pointer ends the array, so
// the parser has to stop by the count.
app::Options Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "broadside");
    return app::ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}

TEST(OptionsTest, RunLengthsAreSecondsAFrameCountHolds) {
    app::Options o = Parse({"--headless", "--seconds", "900", "--after", "0"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_FLOAT_EQ(o.seconds, 900);
    EXPECT_FLOAT_EQ(o.after, 0);
    // The upper limit itself is accepted: at 60 frames a second, 1e7 seconds is 600 million
    // frames, which fits a 32-bit int, while the refused 7.5e7 would be 4.5 billion.
    EXPECT_TRUE(Parse({"--seconds", "1e7"}).error.empty());

    struct Case {
        const char* option;
        const char* value;
    };
    for (Case c : {Case{"--seconds", "inf"}, Case{"--seconds", "7.5e7"}, Case{"--seconds", "nan"},
                   Case{"--seconds", "-5"}, Case{"--seconds", "1e39"}, Case{"--after", "inf"},
                   Case{"--after", "7.5e7"}, Case{"--after", "-1"}, Case{"--after", "soon"}}) {
        app::Options bad = Parse({c.option, c.value});
        EXPECT_EQ(bad.error, std::string("bad ") + c.option + " '" + c.value + "' (seconds from 0 to 10000000)")
            << c.option << " " << c.value;
    }
}

TEST(OptionsTest, ShipIsACatalogueNumberAndIdleNeedsNoValue) {
    app::Options o = Parse({"--headless", "--autopilot", "--idle", "--ship", "12"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.idle);
    EXPECT_EQ(o.ship, 12);
    // Without --ship the field stays -1, a value the option itself refuses, so "not given" cannot
    // be confused with a chosen ship.
    EXPECT_EQ(Parse({"--autopilot"}).ship, -1);
    EXPECT_FALSE(Parse({"--autopilot"}).idle);
    for (const char* bad : {"-1", "twelve", "3x", "99999999999"}) {
        EXPECT_EQ(Parse({"--ship", bad}).error, "bad --ship (a catalogue ship number from 0)") << bad;
    }
    EXPECT_EQ(Parse({"--ship"}).error, "--ship needs a value");
}

TEST(OptionsTest, SafeAreaIsFourPixelCountsFromZero) {
    app::Options o = Parse({"--size", "2340x1080", "--safe-area", "132,0,0,63"});
    ASSERT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.safeArea, (engine::ScreenInsets{132, 0, 0, 63}));
    EXPECT_EQ(Parse({}).safeArea, engine::ScreenInsets{});
    // Too few, too many, negative, non-finite and trailing characters each refuse the whole list.
    for (const char* bad : {"132,0,0", "-1,0,0,0", "nan,0,0,0", "inf,0,0,0", "1,2,3,4,5", "1,2,3,4x", "wide"}) {
        EXPECT_EQ(Parse({"--safe-area", bad}).error, "bad --safe-area (four pixel counts from 0: left,top,right,bottom)")
            << bad;
    }
}

}  // namespace
