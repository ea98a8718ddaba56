// Pictures asked for during a frame: each asker gets the frame drawn next,
// once, an empty picture when it cannot be read, and a file name made only
// of the name's safe letters and the local time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/platform/image/FrameGrab.h"

namespace {

// A window whose frame is one colour, or cannot be read.
class FakeWindow final : public engine::Window {
public:
    // Set to false, it makes ReadPixels return before it touches the image, so the caller is left
    // with whatever picture it passed in.
    bool readable = true;
    std::uint8_t shade = 0;
    void PollEvents(std::vector<engine::PlatformEvent>&) override {}
    void Swap() override {}
    bool ReadPixels(engine::ImageRgba& image) const override {
        if (!readable) return false;
        image.width = 2;
        image.height = 1;
        // Two pixels of four bytes each, filled with one value, so the first byte alone tells
        // which frame a picture came from.
        image.pixels.assign(8, shade);
        return true;
    }
    int DrawableWidth() const override { return 2; }
    int DrawableHeight() const override { return 1; }
    bool IsOffscreen() const override { return true; }
};

TEST(FrameGrabTest, EachAskerGetsTheNextFrameOnce) {
    engine::FrameGrab::Clear();
    FakeWindow window;
    std::vector<int> shades;
    const auto ask = [&] {
        // A delivered picture without width is noted as -1, a value no shade can have, so an empty
        // delivery is told apart from a black frame.
        engine::FrameGrab::Request([&](const engine::ImageRgba& p) { shades.push_back(p.width ? p.pixels[0] : -1); });
    };
    // This frame passes while no request waits. Its 10 must not turn up later, which the exact
    // list {20, 20} below also proves.
    window.shade = 10;
    engine::FrameGrab::FrameDrawn(window);
    EXPECT_TRUE(shades.empty()) << "nobody asked";
    ask();
    ask();
    EXPECT_TRUE(engine::FrameGrab::Pending());
    window.shade = 20;
    engine::FrameGrab::FrameDrawn(window);
    // Both requests were spent on the frame of shade 20, so this one must add nothing.
    window.shade = 30;
    engine::FrameGrab::FrameDrawn(window);
    EXPECT_EQ(shades, (std::vector<int>{20, 20}));
    EXPECT_FALSE(engine::FrameGrab::Pending());

    // One that asks again from its delivery gets the frame after.
    engine::FrameGrab::Request([&](const engine::ImageRgba& p) {
        // The request made here comes while shade 30 is being handed out. It must wait for the
        // next FrameDrawn; served at once, it would add a second 30 where 40 is expected.
        shades.push_back(p.pixels[0]);
        ask();
    });
    engine::FrameGrab::FrameDrawn(window);
    window.shade = 40;
    engine::FrameGrab::FrameDrawn(window);
    EXPECT_EQ(shades, (std::vector<int>{20, 20, 30, 40}));

    engine::LogCapture log;
    window.readable = false;
    ask();
    engine::FrameGrab::FrameDrawn(window);
    EXPECT_EQ(shades.back(), -1) << "an empty picture";
    EXPECT_TRUE(log.Contains("share: the frame could not be read back"));
}

TEST(FrameGrabTest, FileNamesKeepOnlyTheNamesSafeLettersAndTheTime) {
    engine::DeviceClock::OverrideDate(2027, 1, 5);
    // The override fixes the date but not the time of day, so the digits can't be compared. The
    // ten characters of "x-20270105" are cut off and only the length of the rest is checked.
    const std::string time = engine::FrameGrab::FileName("x").substr(std::string("x-20270105").size());
    ASSERT_EQ(time.size(), std::string("-HHMMSS.png").size()) << time;
    const struct {
        const char* name;
        const char* start;
    } cases[] = {
        {"broadside-result", "broadside-result-20270105-"},
        {"../../etc/passwd", "etcpasswd-20270105-"},
        {"a b/c\\d.png", "abcdpng-20270105-"},
        {"", "picture-20270105-"},
        {"///", "picture-20270105-"},
    };
    // Hyphens stay while dots, slashes, backslashes and spaces go, so "a b/c\d.png" becomes
    // "abcdpng". A name of slashes alone has nothing left and falls back to "picture".
    for (const auto& c : cases) {
        const std::string file = engine::FrameGrab::FileName(c.name);
        // rfind with position 0 can only match at the very start, which makes it a prefix test.
        EXPECT_EQ(file.rfind(c.start, 0), 0u) << c.name << " gives " << file;
        EXPECT_EQ(file.substr(file.size() - 4), ".png");
        EXPECT_EQ(file.find('/'), std::string::npos);
    }
    EXPECT_EQ(engine::FrameGrab::FileName(std::string(100, 'a')).rfind(std::string(40, 'a') + "-2027", 0), 0u)
        << "a long name is cut";
    // The override is held by the clock, not by this test, and would otherwise reach the tests
    // that run after it.
    engine::DeviceClock::ClearOverride();
}

}  // namespace
