// Every screen of the game on every phone and tablet shape it supports: each
// button a finger can reach lies inside the screen's safe area and clear of
// every other one, from a 4:3 tablet to a 20:9 phone with a notch, and no
// shown label is too narrow for one of its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/FontAtlas.h"
#include "engine/ui/draw/TextLayout.h"
#include "game/screens/GameUIManger.h"
#include "game/screens/menu/MenuFixture.h"

namespace {

using engine::PixelRect;

// The insets are in pixels of the same width and height. They go to the device services before a
// screen opens and are subtracted again in ExpectLaidOut: the notched shape's 132 at the left
// leaves a safe width of 2340 - 132 = 2208.
struct Shape {
    const char* name;
    int width, height;
    engine::ScreenInsets insets;
};

// 16:9, 20:9, 4:3, and 19.5:9 with a notch at the left and a gesture bar.
const Shape kShapes[] = {{"1280x720", 1280, 720, {}},
                         {"2400x1080", 2400, 1080, {}},
                         {"1024x768", 1024, 768, {}},
                         {"2340x1080 notched", 2340, 1080, {132, 0, 0, 63}}};

// A button a finger can reach: the topmost thing under its centre is the
// button or part of it. Its extent takes in the images drawn inside it.
struct Reachable {
    std::string path;
    // Starts as the button's own rectangle and only grows, so it can be larger than the rectangle
    // whose centre was tested.
    PixelRect extent;
};

// Climbs from the object to its root and puts each parent's name in front, which gives the same
// root-first form the tap scripts use, such as Menu/Canvas/ShopButton.
std::string PathOf(const engine::SceneObject& o) {
    std::string path = o.Name();
    for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// The smallest rectangle holding both: {0, 0, 10, 10} and {5, 5, 10, 10} give {0, 0, 15, 15}. The
// far edges are compared, not the widths, because the two may start at different places.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Widens `extent` in place by the images below `t`. The image on `t` itself is not looked at,
// since the caller starts from that object's rectangle.
void GrowByImages(engine::Transform& t, PixelRect& extent) {
    for (engine::Transform* c : t.Children()) {
        engine::SceneObject& o = c->Owner();
        // An inactive object hides its whole subtree, so nothing below it is visited. A disabled
        // image, by contrast, is only left out itself; its children still count.
        if (!o.ActiveInHierarchy()) continue;
        auto* image = o.GetComponent<engine::Image>();
        auto* rect = o.GetComponent<engine::RectTransform>();
        if (image && rect && image->IsActiveAndEnabled()) extent = Union(extent, rect->ScreenRect());
        GrowByImages(*c, extent);
    }
}

// A raycast often lands on a label or icon inside the button, so the search climbs from the hit
// towards the root. A null `hit` gives false.
bool IsWithin(const engine::SceneObject* hit, const engine::SceneObject& button) {
    for (const engine::SceneObject* o = hit; o; o = o->Parent()) {
        if (o == &button) return true;
    }
    return false;
}

// Walks the active tree depth first and appends to `out`. A button covered at its centre by
// something else, such as an open panel, is left out, so screens behind a dialog are not checked
// against it.
void CollectReachable(engine::Transform& t, const engine::EventSystem& events, std::vector<Reachable>& out) {
    engine::SceneObject& o = t.Owner();
    if (!o.ActiveInHierarchy()) return;
    auto* button = o.GetComponent<engine::Button>();
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (button && rect && button->IsActiveAndEnabled()) {
        const PixelRect r = rect->ScreenRect();
        engine::Graphic* hit = events.Raycast(r.Center());
        if (hit && IsWithin(&hit->GetSceneObject(), o)) {
            Reachable item{PathOf(o), r};
            GrowByImages(t, item.extent);
            out.push_back(item);
        }
    }
    // The children are searched even when this object is a button, so a button nested in another
    // is judged on its own.
    for (engine::Transform* c : t.Children()) CollectReachable(*c, events, out);
}

// Every shown label whose box is narrower than one of its words: the word
// would break across lines ("+10" over "0").
void CollectBrokenWords(engine::Transform& t, engine::TextLayout& layout, std::vector<std::string>& out) {
    engine::SceneObject& o = t.Owner();
    if (!o.ActiveInHierarchy()) return;
    auto* text = o.GetComponent<engine::Text>();
    auto* rect = o.GetComponent<engine::RectTransform>();
    // Labels with bestFit are skipped because the measurement below takes its size from fontSize
    // alone.
    if (text && rect && text->IsActiveAndEnabled() && !text->bestFit && !text->text.empty()) {
        const float scale = rect->ScreenScale().x;
        // The rectangle is in screen pixels while the font size is in canvas units, so the scale
        // is divided out: 300 pixels at scale 1.5 are 200 units. A zero scale gives width 0
        // instead of a division by zero.
        const float width = scale > 0 ? rect->ScreenRect().width / scale : 0;
        engine::TextStyle style;
        style.face = text->bold ? engine::FontFace::Bold : engine::FontFace::Regular;
        style.size = text->fontSize;
        std::string word;
        // Runs one step past the end, where a made-up space closes the last word. In "Sea
        // Kestrel", "Sea" is measured at index 3 and "Kestrel" at index 11, the text's length.
        for (std::size_t i = 0; i <= text->text.size(); ++i) {
            const char c = i < text->text.size() ? text->text[i] : ' ';
            // The text is split byte by byte. That keeps UTF-8 characters whole, since no byte of
            // a multi-byte character equals a space or a newline.
            if (c != ' ' && c != '\n') {
                word += c;
                continue;
            }
            // Two separators in a row leave an empty word, which is not measured. One unit of
            // tolerance absorbs rounding: in a 40-unit box a 40.8-unit word passes and a 41.2-unit
            // word is reported.
            if (!word.empty() && layout.Measure(word, style).width > width + 1) {
                out.push_back(PathOf(o) + ": \"" + word + "\" in " + std::to_string(static_cast<int>(width)) + " units");
            }
            word.clear();
        }
    }
    for (engine::Transform* c : t.Children()) CollectBrokenWords(*c, layout, out);
}

std::string Describe(const PixelRect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
    return s.str();
}

class ScreenLayoutTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The fonts must be in the atlas before the layout measures with it. A failed load ends
        // SetUp here, and the test body does not run.
        ASSERT_TRUE(atlas_.LoadGameFonts(engine::Resources::ContentRoot()));
        layout_ = std::make_unique<engine::TextLayout>(atlas_);
    }
    void TearDown() override {
        // Insets and screen size outlive the fixture, so they are put back for the tests that run
        // after this one.
        engine::Device::Services().GiveSafeAreaInsets({});
        engine::Screen::SetSize(1920, 1080);
        MenuFixture::TearDown();
    }

    // The game's own buttons on the screen as it stands; fails when a
    // reachable one leaves the safe area or meets another.
    void ExpectLaidOut(const Shape& shape, int minimumButtons) {
        engine::Scene& scene = *engine::SceneManager::ActiveScene();
        std::vector<Reachable> found;
        const auto& events = scene.System<engine::EventSystem>();
        for (engine::Transform* root : scene.Roots()) CollectReachable(*root, events, found);
        // With no button found, the checks below would pass without testing anything; the minimum
        // catches a script that ended on the wrong screen.
        EXPECT_GE(static_cast<int>(found.size()), minimumButtons) << "the screen is not the one meant";
        std::vector<std::string> broken;
        for (engine::Transform* root : scene.Roots()) CollectBrokenWords(*root, *layout_, broken);
        EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);

        const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
        // y counts upwards from the bottom edge, so the bottom inset moves the origin and the top
        // inset only shortens the height.
        const PixelRect safe{shape.insets.left, shape.insets.bottom, w - shape.insets.left - shape.insets.right,
                             h - shape.insets.top - shape.insets.bottom};
        constexpr float kSlack = 0.5f;  // rounding of the layout maths, in pixels
        for (const Reachable& a : found) {
            const PixelRect& r = a.extent;
            EXPECT_TRUE(r.x >= safe.x - kSlack && r.y >= safe.y - kSlack &&
                        r.x + r.width <= safe.x + safe.width + kSlack && r.y + r.height <= safe.y + safe.height + kSlack)
                << a.path << " at " << Describe(r) << " leaves the safe area " << Describe(safe);
        }
        // Starting j after i compares each pair once and no button with itself.
        for (std::size_t i = 0; i < found.size(); ++i) {
            for (std::size_t j = i + 1; j < found.size(); ++j) {
                const PixelRect& a = found[i].extent;
                const PixelRect& b = found[j].extent;
                // The length shared along one axis, negative when there is a gap. Spans 0 to 100
                // and 90 to 200 share 10, but the buttons meet only if they also share more than
                // the slack vertically.
                const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
                const float up = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
                EXPECT_FALSE(across > kSlack && up > kSlack)
                    << found[i].path << " at " << Describe(a) << " meets " << found[j].path << " at " << Describe(b);
            }
        }
    }

    engine::FontAtlas atlas_;
    // Built over atlas_ and declared after it, so it is destroyed first.
    std::unique_ptr<engine::TextLayout> layout_;

    void Harbour() {
        // The claim keeps the sign-in panel closed, and the three videos left keep the free-gold
        // button on screen. Both must be saved before the menu starts.
        SignedIn(1);
        Save("CurrentDayADWatchCounter", "3");
        StartMenu();
        Play("wait 0.5");
    }
    void Shop() {
        Harbour();
        Play("tap Menu/Canvas/ShopButton\nwait 0.5");
    }
    // The next ship in the carousel: one for sale in the default save.
    void ShopNextShip() {
        Shop();
        // The drag is given in pixels, so the 440 canvas units are multiplied by the canvas scale.
        // At a scale of 0.5 the finger moves 220 pixels to the left, the same step of the carousel
        // on every shape.
        const float f = Object("ShopPanel/SlidePanel")->GetComponent<engine::Canvas>()->ScaleFactor();
        Play("drag ShopPanel/SlidePanel/Strip " + std::to_string(-440 * f) + " 0 0.3\nwait 1");
    }
    void Battle() {
        LoadScene("GameLevel_00");
        Play("wait 1");
    }
};

struct ScreenCase {
    const char* name;
    int minimumButtons;
    std::function<void()> open;
};

TEST_F(ScreenLayoutTest, EveryButtonInsideTheSafeAreaAndApartOnEveryShape) {
    // The functions are only stored here; each runs once per shape, from a fresh save.
    const std::vector<ScreenCase> screens = {
        {"harbour", 7, [this] { Harbour(); }},
        {"daily sign-in", 2, [this] {
             // No claim is saved first, so the panel opens by itself.
             StartMenu();
             Play("wait 0.5");
         }},
        {"daily sign-in reopened after the claim", 1, [this] {
             // The first tap claims the day, and the wait outlasts the second the panel stays
             // open, so the gift button can be reached.
             StartMenu();
             Play("tap SignInCanvas/SignInPanel/Panel/Buttons/OKButton\nwait 1.5\n"
                    "tap Menu/Canvas/ButtonGridUp/GiftButton\nwait 0.5");
         }},
        {"options", 4, [this] {
             Harbour();
             Play("tap Menu/Canvas/ButtonGridUp/OptionButton\nwait 0.5");
         }},
        {"best runs", 1, [this] {
             Harbour();
             Play("tap Menu/Canvas/ButtonGridUp/RankingButton\nwait 0.5");
         }},
        {"about", 1, [this] {
             Harbour();
             Play("tap Menu/Canvas/ButtonGridUp/AboutButton\nwait 0.5");
         }},
        {"free gold", 2, [this] {
             Harbour();
             Play("tap Menu/Canvas/ADButtonEnter\nwait 0.5");
         }},
        {"leave the harbour?", 2, [this] {
             Harbour();
             Play("back\nwait 0.5");
         }},
        {"shop, the ship in use", 1, [this] { Shop(); }},
        {"shop, a ship for sale", 2, [this] { ShopNextShip(); }},
        {"not enough gold", 1, [this] {
             ShopNextShip();
             Play("tap ShopPanel/Front/InfoCard/BuyButton\nwait 0.5");
         }},
        {"new ship", 1, [this] {
             // The gold must be in the save before the menu and shop open, as the purchase needs
             // it.
             Save("GoldCount", "100000");
             ShopNextShip();
             Play("tap ShopPanel/Front/InfoCard/BuyButton\nwait 0.5");
         }},
        {"battle", 1, [this] { Battle(); }},
        {"battle paused", 3, [this] {
             Battle();
             Play("tap GameUICanvas/PlayingUI/PauseButton\nwait 0.5");
         }},
        {"result", 3, [this] {
             Battle();
             GameUIManger::Instance->ShowResultUI();
             Play("wait 1");
         }},
    };
    for (const Shape& shape : kShapes) {
        for (const ScreenCase& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + shape.name);
            // Size and insets are set before the screen opens, so it is laid out for this shape
            // from its first frame.
            engine::Screen::SetSize(shape.width, shape.height);
            engine::Device::Services().GiveSafeAreaInsets(shape.insets);
            std::ofstream(SaveDefaults::FilePath()) << SaveDefaults::Content;
            screen.open();
            ExpectLaidOut(shape, screen.minimumButtons);
        }
    }
}

}  // namespace
