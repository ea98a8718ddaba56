// The UI model: canvas scaling, rectangles, pointer routing, buttons,
// sliders and the scroll view.
#include <cmath>

#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The screen size, the safe-area insets and the pointer queue are reached through static calls, so
// a value set by one test would outlive it. SetUp and TearDown put them back around each test, and
// tests that need another size or a notch can change them freely.
class UiTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUiComponents();
        // Drops pointer events that an earlier test fed but never ran a frame for; they would
        // otherwise reach this test's first frame.
        EventSystem::ClearQueue();
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        Screen::SetSize(1920, 1080);
        Device::Services().GiveSafeAreaInsets({});
        EngineFixture::TearDown();
    }
    // Feeding an event does not act on the UI at once: the tests run a frame after it before they
    // look at any result. The id tells fingers apart, and 0 serves for single-pointer tests.
    void Pointer(PointerAction a, Vec2 p, int id = 0) { EventSystem::Feed({id, a, p}); }
    // Press and release go into separate frames, so the press has been handled before the release
    // arrives. Any click has been raised by the time the call returns.
    void Tap(Vec2 p) {
        Pointer(PointerAction::Down, p);
        Frames(1);
        Pointer(PointerAction::Up, p);
        Frames(1);
    }
};

// At 1920 x 1080 Back is centred and spans x 560 to 1360, y 240 to 840. Front has its centre 100
// to the right and spans x 960 to 1160, y 490 to 590, wholly inside Back. The tap points in the
// tests below are picked from these ranges, so changing a size here moves them.
const char* kPanel = R"(<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Back"><RectTransform sizeDelta="800 600"/><Image/><Button/></Object>
  <Object name="Front"><RectTransform anchoredPosition="100 0" sizeDelta="200 100"/><Image/><Button/></Object>
  <Object name="Corner"><RectTransform anchorMin="1 1" anchorMax="1 1" pivot="1 1" anchoredPosition="-10 -10" sizeDelta="100 50"/></Object>
</Object>
)";

TEST_F(UiTest, CanvasMatchesHeightAndAnchorsFollowTheScreen) {
    struct Case {
        int w, h;
    };
    // None of these screens is narrower than 16:9, so the height decides the scale. 2400 x 1080
    // keeps a factor of 1 with more room at the sides, and 1280 x 720 gives 720 / 1080 = 0.667.
    for (Case c : {Case{1920, 1080}, Case{2400, 1080}, Case{1280, 720}}) {
        Screen::SetSize(c.w, c.h);
        WriteScene("S", kPanel);
        Scene& scene = LoadScene("S");
        float f = c.h / 1080.0f;
        auto* corner = scene.Find("Canvas/Corner")->GetComponent<RectTransform>();
        PixelRect r = corner->ScreenRect();
        // The pivot is the rectangle's own top right corner, so its right and top edges lie 10
        // canvas units inside the screen. At 1280 x 720 that is 1280 - 6.67 = 1273.33, and the
        // width of 100 units becomes 66.67 pixels. Heights are counted upwards from the bottom.
        EXPECT_NEAR(r.x + r.width, c.w - 10 * f, 1e-3) << c.w;
        EXPECT_NEAR(r.y + r.height, c.h - 10 * f, 1e-3) << c.w;
        EXPECT_NEAR(r.width, 100 * f, 1e-3);
        auto* front = scene.Find("Canvas/Front")->GetComponent<RectTransform>();
        EXPECT_NEAR(front->ScreenPosition().x, c.w / 2.0f + 100 * f, 1e-3);
        Vec2 local;
        // Goes the other way, from screen pixels to canvas units: an offset of 30 * f pixels from
        // the rectangle's position must come back as 30 units, whatever the scale.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*front, front->ScreenPosition() + Vec2(30 * f, -20 * f), local));
        EXPECT_NEAR(local.x, 30, 1e-3);
        EXPECT_NEAR(local.y, -20, 1e-3);
    }
}

// A row against the right edge: the first child rightmost, each next one to
// its left, and a child switched off leaves no gap.
TEST_F(UiTest, RowFromTheRightClosesTheGapOfAHiddenChild) {
    // Row has no anchored position and its pivot is the top right corner, so its right edge is the
    // screen's, at 1920. The children give no anchors or positions; the layout group places them.
    WriteScene("S", R"(<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Row"><RectTransform anchorMin="1 1" anchorMax="1 1" pivot="1 1" sizeDelta="1000 100"/>
    <HorizontalLayoutGroup spacing="20" padding="0 10 0 0" fromRight="true"/>
    <Object name="A"><RectTransform sizeDelta="100 100"/></Object>
    <Object name="B"><RectTransform sizeDelta="100 100"/></Object>
    <Object name="C"><RectTransform sizeDelta="100 100"/></Object>
  </Object>
</Object>
)");
    Scene& scene = LoadScene("S");
    // A frame has to pass before positions are read, here and again after the child is switched
    // off, since the row is laid out during the frame.
    Frames(1);
    const auto right = [&](const char* name) {
        PixelRect r = scene.Find(std::string("Canvas/Row/") + name, true)->GetComponent<RectTransform>()->ScreenRect();
        return r.x + r.width;
    };
    // The padding of 10 puts A's right edge at 1910. Each further child lies one width and one
    // spacing to the left, 100 + 20 = 120, which gives 1790 for B and 1670 for C.
    EXPECT_NEAR(right("A"), 1920 - 10, 1e-3);
    EXPECT_NEAR(right("B"), 1920 - 130, 1e-3);
    EXPECT_NEAR(right("C"), 1920 - 250, 1e-3);
    scene.Find("Canvas/Row/B")->SetActive(false);
    Frames(1);
    EXPECT_NEAR(right("A"), 1920 - 10, 1e-3);
    // C now has the right edge that B had, 1790, while A has not moved.
    EXPECT_NEAR(right("C"), 1920 - 130, 1e-3);
}

// A 4:3 tablet matches the width, so 1920 units always fit across; a notched
// phone keeps the whole reference inside its safe area, and only rectangles
// that ask for it hold to the safe area while backdrops fill the screen.
TEST_F(UiTest, ReferenceFitsTheSafeAreaAndSafeRectanglesClearTheNotch) {
    const char* scene = R"(<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Backdrop"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/></Object>
  <Object name="Corner"><RectTransform safeArea="true" anchorMin="0 0" anchorMax="0 0" pivot="0 0" anchoredPosition="10 10" sizeDelta="100 50"/></Object>
  <Object name="Bar"><RectTransform anchorMin="0 1" anchorMax="1 1" pivot="0.5 1" sizeDelta="0 100"/>
    <Object name="Back"><RectTransform safeArea="true" anchorMin="0 0" anchorMax="0 1" pivot="0 0.5" sizeDelta="200 0"/></Object>
  </Object>
</Object>
)";
    struct Case {
        int w, h;
        ScreenInsets insets;
        float scale;  // screen pixels per canvas unit
    };
    // The scale is the smaller of safe width / 1920 and safe height / 1080. For 2340 x 1080 these
    // are 2208 / 1920 = 1.15 and 1017 / 1080 = 0.942, so the height wins. The last case is nearly
    // a tie, 1190 / 1920 = 0.6198 against 670 / 1080 = 0.6204, and shows that insets on all four
    // sides are counted.
    for (Case c : {Case{1024, 768, {}, 1024 / 1920.0f}, Case{2340, 1080, {132, 0, 0, 63}, 1017 / 1080.0f},
                   Case{2400, 1080, {}, 1.0f}, Case{1280, 720, {40, 30, 50, 20}, 1190 / 1920.0f}}) {
        Screen::SetSize(c.w, c.h);
        Device::Services().GiveSafeAreaInsets(c.insets);
        WriteScene("S", scene);
        Scene& s = LoadScene("S");
        EXPECT_NEAR(s.Find("Canvas")->GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-5) << c.w;
        // Backdrop does not ask for the safe area, so its stretched anchors refer to the whole
        // screen, notch included.
        PixelRect backdrop = s.Find("Canvas/Backdrop")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(backdrop.width, c.w, 1e-2);
        EXPECT_NEAR(backdrop.height, c.h, 1e-2);
        PixelRect corner = s.Find("Canvas/Corner")->GetComponent<RectTransform>()->ScreenRect();
        // Insets are in screen pixels and are not scaled, while the offset of 10 is in canvas
        // units and is. On the notched phone x is 132 + 10 * 0.942 = 141.4.
        EXPECT_NEAR(corner.x, c.insets.left + 10 * c.scale, 1e-2) << c.w;
        EXPECT_NEAR(corner.y, c.insets.bottom + 10 * c.scale, 1e-2) << c.w;
        EXPECT_NEAR(corner.width, 100 * c.scale, 1e-2);
        // Inside the bar: its left edge moves in, its height is the bar's part
        // inside the safe area.
        PixelRect back = s.Find("Canvas/Bar/Back")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(back.x, c.insets.left, 1e-2) << c.w;
        EXPECT_NEAR(back.y + back.height, c.h - c.insets.top, 1e-2) << c.w;
        // The lower edge stays with the bar while the upper one is held below the top inset. In
        // the last case the bar reaches down to 720 - 61.98 = 658.02 and the safe area ends at
        // 690, so the button is 31.98 pixels high instead of 61.98.
        EXPECT_NEAR(back.y, c.h - 100 * c.scale, 1e-2) << c.w;
    }
    Device::Services().GiveSafeAreaInsets({});
}

// Markers over the world (hit-point bars) are placed by screen point, many
// under one parent with its anchor space worked out once: they land on the
// point, exactly where asking the parents each time puts them.
TEST_F(UiTest, RectanglesPlacedByScreenPointLandThereWithTheAnchorSpaceWorkedOutOnce) {
    Screen::SetSize(2340, 1080);
    Device::Services().GiveSafeAreaInsets({132, 0, 0, 63});
    // The nesting is deliberately uneven: Hud is shifted and shrunk, Marks is cut to the safe area
    // with fractional anchors, and B asks for the safe area itself under a parent that already
    // does. An error in any one step of the anchor arithmetic would move the result.
    WriteScene("S", R"(<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Hud"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-40 -20" anchoredPosition="5 -3"/>
    <Object name="Marks"><RectTransform safeArea="true" anchorMin="0.2 0" anchorMax="1 0.8" pivot="0 0" sizeDelta="0 0"/>
      <Object name="A"><RectTransform anchorMin="0 0" anchorMax="0 0" sizeDelta="120 20"/></Object>
      <Object name="B"><RectTransform safeArea="true" anchorMin="0.5 1" anchorMax="0.5 1" pivot="0 1" sizeDelta="60 20"/></Object>
    </Object>
  </Object>
</Object>
)");
    Scene& s = LoadScene("S");
    for (const char* path : {"Canvas/Hud/Marks/A", "Canvas/Hud/Marks/B"}) {
        auto* rect = s.Find(path)->GetComponent<RectTransform>();
        // Taken once before the rectangle is moved and then used for every point. That works
        // because the space depends on the parents and the anchors, and not on the
        // anchoredPosition that the loop changes.
        const AnchorSpace anchors = rect->AnchorSpaceOnScreen();
        // The last two points lie on the far corner and outside the screen; placing does not
        // clamp, so a marker may follow its target out of view.
        for (Vec2 point : {Vec2{0, 0}, Vec2{700.5f, 300.25f}, Vec2{2340, 1080}, Vec2{-50, 1500}}) {
            rect->SetScreenPosition(point);
            const Vec2 asked = rect->anchoredPosition;
            EXPECT_NEAR(rect->ScreenPosition().x, point.x, 1e-3) << path;
            EXPECT_NEAR(rect->ScreenPosition().y, point.y, 1e-3) << path;
            // Overwrites the answer of the first call. Without it the second call could do nothing
            // and still pass.
            rect->anchoredPosition = {1, 1};
            rect->SetScreenPosition(point, anchors);
            // Compared exactly, not within a tolerance: both overloads must arrive at the same
            // floating-point result, or markers would shift when a caller changes from one to the
            // other.
            EXPECT_EQ(rect->anchoredPosition, asked) << path << " at " << point.x << " " << point.y;
        }
    }
}

// Whatever a platform reports, the safe area stays a part of the screen.
TEST(ScreenInsetsTest, ClampedToHalfTheScreenAndNeverNegative) {
    struct Case {
        ScreenInsets given, kept;
    };
    // Opposite insets share a limit of half the screen. On a width of 2000, 900 + 300 = 1200
    // exceeds 1000, so both shrink by 1000 / 1200 to 750 and 250, keeping their proportion.
    // Negative values and NaN count as 0, and a huge top inset stops at 1080 / 2 = 540.
    for (Case c : {Case{{132, 0, 0, 63}, {132, 0, 0, 63}}, Case{{-5, -1, 20, 0}, {0, 0, 20, 0}},
                   Case{{900, 0, 300, 0}, {750, 0, 250, 0}}, Case{{0, 1e9f, 0, 0}, {0, 540, 0, 0}},
                   Case{{std::nanf(""), 0, 0, 0}, {0, 0, 0, 0}}}) {
        ScreenInsets k = c.given.ClampedTo(2000, 1080);
        EXPECT_FLOAT_EQ(k.left, c.kept.left);
        EXPECT_FLOAT_EQ(k.top, c.kept.top);
        EXPECT_FLOAT_EQ(k.right, c.kept.right);
        EXPECT_FLOAT_EQ(k.bottom, c.kept.bottom);
    }
}

// Both buttons count their clicks, so every tap is checked twice: that the right button got it and
// that the other did not.
TEST_F(UiTest, TopmostRaycastTargetTakesTheClick) {
    WriteScene("S", kPanel);
    Scene& scene = LoadScene("S");
    int back = 0, front = 0;
    scene.Find("Canvas/Back")->GetComponent<Button>()->onClick.AddListener([&] { ++back; });
    auto* frontButton = scene.Find("Canvas/Front")->GetComponent<Button>();
    frontButton->onClick.AddListener([&] { ++front; });
    Frames(1);
    Tap({960 + 100, 540});  // over both: the later sibling is on top
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    Tap({960 - 300, 540});  // only the back panel
    EXPECT_EQ(back, 1);
    frontButton->interactable = false;
    Tap({960 + 100, 540});  // a disabled button still blocks, and takes no click
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);
    scene.Find("Canvas/Front")->SetActive(false);
    Tap({960 + 100, 540});  // an inactive button neither blocks nor clicks
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 2);
}

// The release at (200, 100) lies outside both panels. The pressed state must still end there,
// because the button that took the press is told of the release wherever it happens; otherwise it
// would stay held down.
TEST_F(UiTest, ReleasingElsewhereOrDraggingIsNoClick) {
    WriteScene("S", kPanel);
    Scene& scene = LoadScene("S");
    int front = 0;
    auto* b = scene.Find("Canvas/Front")->GetComponent<Button>();
    b->onClick.AddListener([&] { ++front; });
    Frames(1);
    Pointer(PointerAction::Down, {1060, 540});
    Frames(1);
    EXPECT_TRUE(b->IsPressed());
    Pointer(PointerAction::Up, {200, 100});
    Frames(1);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(front, 0);
}

TEST_F(UiTest, SliderClampsToItsRange) {
    WriteScene("S", R"(<Object name="Canvas"><Canvas/>
  <Object name="Bar"><RectTransform sizeDelta="400 20"/><Slider minValue="0" maxValue="100" value="250" fillRect="Canvas/Bar/Fill"/>
    <Object name="Fill"><RectTransform/></Object></Object>
</Object>
)");
    Scene& scene = LoadScene("S");
    auto* s = scene.Find("Canvas/Bar")->GetComponent<Slider>();
    // The scene gives 250 with a maximum of 100, so the clamp also applies to values that come
    // from the scene file, not just to SetValue.
    EXPECT_FLOAT_EQ(s->value(), 100);
    struct Case {
        float in, out;
    };
    for (Case c : {Case{-5, 0}, Case{57.5f, 57.5f}, Case{100.01f, 100}}) {
        s->SetValue(c.in);
        EXPECT_FLOAT_EQ(s->value(), c.out);
    }
    s->SetValue(25);
    // The fill is sized through its anchor, as the fraction of the range: (25 - 0) / (100 - 0) =
    // 0.25 of the bar.
    EXPECT_FLOAT_EQ(scene.Find("Canvas/Bar/Fill")->GetComponent<RectTransform>()->anchorMax.x, 0.25f);
    // Lowering the maximum under the current value of 25 pulls the value down with it, so value
    // never lies outside the range between two calls of SetValue.
    s->SetMaxValue(10);
    EXPECT_FLOAT_EQ(s->value(), 10);
}

TEST_F(UiTest, ScrollViewDragsContentRaisesEventsAndGlides) {
    WriteScene("S", R"(<Object name="Canvas"><Canvas/>
  <Object name="View"><RectTransform sizeDelta="1000 300"/><Image/><RectMask2D/>
    <ScrollRect content="Canvas/View/Content" onBeginDrag="Canvas/View:Probe.Begin" onEndDrag="Canvas/View:Probe.End"/>
    <Object name="Content"><RectTransform anchorMin="0 0.5" anchorMax="0 0.5" pivot="0 0.5" sizeDelta="4000 300"/></Object>
  </Object>
</Object>
)");
    // A stand-alone listener for the drag events. DeclareFields publishes the two methods under
    // the names that the scene's onBeginDrag and onEndDrag bindings use after "Probe."; renaming
    // one side alone would break the link.
    struct Probe : Behaviour {
        int begins = 0, ends = 0;
        void Begin() { ++begins; }
        void End() { ++ends; }
        static void DeclareFields(FieldTable<Probe>& f) { f.Method("Begin", &Probe::Begin).Method("End", &Probe::End); }
    };
    ComponentRegistry::Instance().Register<Probe>("Probe");
    Scene& scene = LoadScene("S");
    // The bindings name the component; it is looked up when the event fires.
    auto* probe = scene.Find("Canvas/View")->AddComponent<Probe>();
    auto* scroll = scene.Find("Canvas/View")->GetComponent<ScrollRect>();
    auto* rect = scene.Find("Canvas/View/Content")->GetComponent<RectTransform>();
    Frames(1);
    float start = rect->anchoredPosition.x;
    Pointer(PointerAction::Down, {960, 540});
    Frames(1);
    Pointer(PointerAction::Move, {955, 540});  // under the threshold: no drag yet
    Frames(1);
    EXPECT_EQ(probe->begins, 0);
    // The first step reaches 920 and passes the threshold, and the last reaches 560. Movement is
    // counted from 920, so the content travels 560 - 920 = -360 and not the full -400.
    for (int i = 1; i <= 10; ++i) {
        Pointer(PointerAction::Move, {960.0f - 40 * i, 540});
        Frames(1);
    }
    EXPECT_EQ(probe->begins, 1);
    // The content follows the finger from where the drag began (920).
    EXPECT_NEAR(rect->anchoredPosition.x, start - 360, 1.0);
    Pointer(PointerAction::Up, {560, 540});
    Frames(1);
    EXPECT_EQ(probe->ends, 1);
    float released = rect->anchoredPosition.x;
    Frames(10);
    EXPECT_LT(rect->anchoredPosition.x, released);  // inertia carries it on
    // Long enough for the glide to die away, so the second drag starts from content at rest.
    Frames(300);
    EXPECT_NEAR(scroll->velocity().x, 0, 1e-3);
    // Dragged past the start, it springs back to the left edge.
    Pointer(PointerAction::Down, {960, 540});
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
        Pointer(PointerAction::Move, {960.0f + 100 * i, 540});
        Frames(1);
    }
    Pointer(PointerAction::Up, {2960, 540});
    Frames(200);
    // The content's pivot is its left edge, so after springing back that edge must meet the view's
    // own. The view is 1000 wide and centred, which puts both at 460.
    EXPECT_NEAR(rect->ScreenRect().x, scroll->GetSceneObject().GetComponent<RectTransform>()->ScreenRect().x, 1.0);
}

// Both fingers land outside the panels, so touches are recorded whether or not any UI element lies
// under them. Two presses fed before one frame are both handled in it.
TEST_F(UiTest, TouchesFollowThePointers) {
    WriteScene("S", kPanel);
    LoadScene("S");
    Pointer(PointerAction::Down, {100, 100}, 0);
    Pointer(PointerAction::Down, {500, 100}, 1);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Pointer(PointerAction::Move, {130, 100}, 0);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 30);
    // Finger 1 had no event in this frame. It stays in the list as Stationary instead of dropping
    // out or repeating Began.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Pointer(PointerAction::Up, {130, 100}, 0);
    Frames(1);
    // A lifted finger remains for exactly one frame as Ended, so that code polling once per frame
    // can see the release; the next frame removes it and the count falls to 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace

namespace {

class BackButtonTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUiComponents();
    }
};

TEST_F(BackButtonTest, ClosesTheLastOpenedPanelThenAsksBeforeQuitting) {
    WriteScene("S", R"(<Object name="Canvas"><Canvas/><BackButtonRoot quitDialog="Canvas/Quit"/>
  <Object name="Shop" active="false"><BackButtonPanel/></Object>
  <Object name="Tips" active="false"><BackButtonPanel/></Object>
  <Object name="Quit" active="false"><BackButtonPanel/></Object>
</Object>)");
    Scene& scene = LoadScene("S");
    Frames(1);
    // The three panels start inactive, and the second argument lets Find return such objects.
    SceneObject* shop = scene.Find("Canvas/Shop", true);
    SceneObject* tips = scene.Find("Canvas/Tips", true);
    SceneObject* quit = scene.Find("Canvas/Quit", true);
    // The order of these two calls is what the test depends on: back closes panels in the reverse
    // order of their opening, so Tips must go before Shop.
    shop->SetActive(true);
    tips->SetActive(true);  // opened over the shop
    Input::PressBack();
    Frames(1);
    EXPECT_FALSE(tips->ActiveSelf());
    EXPECT_TRUE(shop->ActiveSelf());
    Input::PressBack();
    Frames(1);
    EXPECT_FALSE(shop->ActiveSelf());
    Frames(3);  // one press, one close
    EXPECT_FALSE(quit->ActiveSelf());
    Input::PressBack();
    Frames(1);
    EXPECT_TRUE(quit->ActiveSelf());  // nothing open: ask before quitting
    EXPECT_FALSE(Input::QuitRequested());
    // The quit dialog carries a BackButtonPanel as well, so once open it is closed by back like
    // any other panel, and no quit is requested.
    Input::PressBack();  // back again dismisses the question
    Frames(1);
    EXPECT_FALSE(quit->ActiveSelf());
    scene.Find("Canvas")->GetComponent<BackButtonRoot>()->Quit();
    EXPECT_TRUE(Input::QuitRequested());
    // The quit request sits in Input's static state and would outlive the scene, so it is reset
    // before another test reads it.
    Input::Reset();
}

}  // namespace
