// The loading screens: the scene each one goes to, the 0.91 threshold, the
// speech bubble's turns and the random pick of the face's variants.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/LoadingControl.h"
#include "game/screens/LoadingUIManager.h"
#include "game/screens/RandomSelectionShow.h"
#include "ScreenFixture.h"

namespace {

const char* kPublic = R"(<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Percent"><RectTransform/><Text/></Object>
  <Object name="Bar"><RectTransform/><Slider fillRect="Canvas/Bar/Fill"/><Object name="Fill"><RectTransform/></Object></Object>
  <Object name="Talk"><RectTransform/>
    <Object name="Emoticon"><RectTransform/><RandomSelectionShow/>
      <Object name="Smile"/><Object name="Grin"/><Object name="Wink"/></Object>
    <Object name="Eyeshade"><RectTransform/><RandomSelectionShow/>
      <Object name="Patch"/><Object name="Visor"/><Object name="Goggles"/></Object>
    <Object name="Hat"><RectTransform/><RandomSelectionShow/>
      <Object name="Tricorn"/><Object name="Cap"/><Object name="Bicorne"/></Object>
  </Object>
</Object>
<Object name="Loader">
  <LoadingControl LoadingNumberText="Canvas/Percent" loadingSlider="Canvas/Bar" talkWholeNodeGo="Canvas/Talk"
                  latencyTimeTrue="1" latencyTimeFalse="0.5"
                  emoticonNodeGo="Canvas/Talk/Emoticon" eyeshadeNodeGo="Canvas/Talk/Eyeshade" hatNodeGo="Canvas/Talk/Hat"/>
</Object>
)";

class LoadingScreensTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        WriteScene("PublicLoading", kPublic);
        // Targets a few templates long, so their loads take a few frames.
        WriteTemplate("UI/Badge", R"(<Template><Object name="Badge"/></Template>)");
        WriteTemplate("UI/Banner", R"(<Template><Object name="Banner"/></Template>)");
        WriteTemplate("UI/Flag", R"(<Template><Object name="Flag"/></Template>)");
        for (const char* target : {"GameStart", "GameLevel_00"}) {
            WriteScene(target,
                       R"(<Instance template="UI/Badge"/><Instance template="UI/Banner"/><Instance template="UI/Flag"/>)");
        }
    }
    // The preference is stored before the scene loads, and one frame is played so the load has
    // begun on return. The reference points into the scene just loaded, so use it only until the
    // switch.
    LoadingControl& EnterPublicLoading(const std::string& next) {
        engine::PlayerPrefs::SetString("NextSceneName", next);
        engine::Scene& scene = LoadScene("PublicLoading");
        Frames(1);
        return *scene.Find("Loader")->GetComponent<LoadingControl>();
    }
    engine::Scene& Active() { return *engine::SceneManager::ActiveScene(); }
    // Counts the children's own active flags and does not look at the group's. Find is passed true
    // so that a group under a hidden bubble is still reached.
    int ShownIn(const char* group) {
        int shown = 0;
        for (engine::Transform* child : Active().Find(group, true)->GetTransform().Children()) {
            shown += child->Owner().ActiveSelf();
        }
        return shown;
    }
    // Gives the first active child, or an empty string when none is active; the empty group in the
    // random selection test relies on that.
    std::string ShownName(const char* group) {
        for (engine::Transform* child : Active().Find(group, true)->GetTransform().Children()) {
            if (child->Owner().ActiveSelf()) return child->Owner().Name();
        }
        return "";
    }
};

TEST_F(LoadingScreensTest, GoesToTheSceneStoredUnderNextSceneName) {
    for (const char* next : {"GameStart", "GameLevel_00"}) {
        SCOPED_TRACE(next);
        LoadingControl& loading = EnterPublicLoading(next);
        EXPECT_EQ(loading.nextLoadingSceneName, next);
        ASSERT_TRUE(loading.async);
        // If the switch never came, this would run to the ten-second limit, and both the name
        // check and the upper bound below would fail.
        const float took = PlayWhileIn("PublicLoading", 10);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), next);
        // The loading screens switch sooner than the boot screen.
        EXPECT_GT(took, 2.0f);
        EXPECT_LT(took, 2.8f);
    }
}

TEST_F(LoadingScreensTest, SwitchesAtNinetyOnePercent) {
    // The slider keeps the fraction while the text drops it: 0.8189 * 10 / 9 is 0.9099, so the bar
    // stands at 90.99 and the label says 90%, not 91%. At 0.8191 the share is 0.9101, past the
    // threshold, and both jump to 100.
    struct Case {
        float temProgress;
        const char* text;
        float slider;
        bool switches;
    };
    // Shown share = temProgress * 10 / 9.
    const std::vector<Case> cases = {
        {0.4505f, "50%", 50.055f, false},
        {0.8101f, "90%", 90.011f, false},
        {0.8189f, "90%", 90.99f, false},  // just below 0.91
        {0.8191f, "100%", 100.0f, true},  // 0.9101
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temProgress);
        LoadingControl& loading = EnterPublicLoading("GameStart");
        EXPECT_FLOAT_EQ(Active().Find("Canvas/Bar")->GetComponent<engine::Slider>()->maxValue(), 100);
        // Set by hand and followed by a frame of no time, so the smoothing cannot move the value
        // away from the one under test.
        loading.temProgress = c.temProgress;
        engine::Engine::Frame(0);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "PublicLoading");
        EXPECT_EQ(Active().Find("Canvas/Percent")->GetComponent<engine::Text>()->text, c.text);
        EXPECT_NEAR(Active().Find("Canvas/Bar")->GetComponent<engine::Slider>()->value(), c.slider, 0.01f);
        // The full bar gets a frame of its own on screen before the switch.
        EXPECT_FALSE(loading.async->allowSceneActivation);
        engine::Engine::Frame(0);
        EXPECT_EQ(loading.async->allowSceneActivation, c.switches);
        // Permission to switch is not the switch itself: the target still needs some frames to
        // finish loading. The held cases get the same twenty frames and must stay where they are.
        StillFrames(20);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.switches ? "GameStart" : "PublicLoading");
    }
}

TEST_F(LoadingScreensTest, BubbleAlternatesWithAFreshFaceEachTime) {
    EnterPublicLoading("Nowhere");  // the load fails; the screen and its bubble stay
    engine::SceneObject* talk = Active().Find("Canvas/Talk", true);
    std::set<std::string> seen;
    // Holds the planned time of the next turn, not the measured one. It grows by exactly 1 and
    // 0.5, so frame overshoot does not add up over twenty turns. Checks fall 0.05 s after each
    // planned change: at 1.05 s hidden, at 1.55 s shown, at 2.55 s hidden again.
    float t = engine::Time::time();
    for (int turn = 0; turn < 20; ++turn) {
        SCOPED_TRACE(turn);
        // Shown for latencyTimeTrue (1 s), one variant of each group.
        EXPECT_TRUE(talk->ActiveSelf());
        for (const char* group : {"Canvas/Talk/Emoticon", "Canvas/Talk/Eyeshade", "Canvas/Talk/Hat"}) {
            EXPECT_EQ(ShownIn(group), 1) << group;
        }
        seen.insert(ShownName("Canvas/Talk/Hat"));
        t += 1.0f;
        PlayWhileIn("PublicLoading", t + 0.05f - engine::Time::time());
        // Hidden for latencyTimeFalse (0.5 s).
        EXPECT_FALSE(talk->ActiveSelf());
        t += 0.5f;
        PlayWhileIn("PublicLoading", t + 0.05f - engine::Time::time());
    }
    // With even, independent picks, the chance that one of three hats is missing after twenty
    // showings is about 3 * (2/3)^20, or 0.0009.
    EXPECT_EQ(seen.size(), 3u) << "every hat turns up over twenty showings";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "PublicLoading");
}

TEST_F(LoadingScreensTest, OutsideItsSceneOnlyTheBubbleRuns) {
    engine::PlayerPrefs::SetString("NextSceneName", "GameStart");
    // The same layout under another name, so the scene's name is the only thing that keeps the
    // load from starting.
    WriteScene("Elsewhere", kPublic);
    engine::Scene& scene = LoadScene("Elsewhere");
    Frames(1);
    auto* loading = scene.Find("Loader")->GetComponent<LoadingControl>();
    EXPECT_FALSE(loading->async);
    EXPECT_TRUE(log.Contains("the active scene is not PublicLoading"));
    // 1.2 s falls inside the first hidden spell, which runs from 1 s to 1.5 s.
    PlayWhileIn("Elsewhere", 1.2f);
    EXPECT_FALSE(scene.Find("Canvas/Talk", true)->ActiveSelf());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Elsewhere");
}

TEST_F(LoadingScreensTest, EmptyTargetLeavesTheScreenUp) {
    engine::PlayerPrefs::DeleteKey("NextSceneName");
    EnterPublicLoading("");
    // Far longer than the 2.8 s in which a screen with a target has switched, so staying here is
    // not just a slow load.
    PlayWhileIn("PublicLoading", 5);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "PublicLoading");
    EXPECT_TRUE(log.Contains("no scene is stored under NextSceneName"));
}

TEST_F(LoadingScreensTest, RandomSelectionShowsOneChildOfItsGroup) {
    struct Case {
        int children;
        int shown;
    };
    // Covers a group with nothing to pick, one where every pick is the same child, and one with a
    // real choice.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}}) {
        SCOPED_TRACE(c.children);
        std::string group = R"(<Object name="Group"><RandomSelectionShow/>)";
        for (int i = 0; i < c.children; ++i) group += "<Object name=\"V" + std::to_string(i) + "\"/>";
        WriteScene("Looks", group + "</Object>\n");
        engine::Scene& scene = LoadScene("Looks");
        auto* show = scene.Find("Group")->GetComponent<RandomSelectionShow>();
        EXPECT_EQ(show->childGoArray.size(), static_cast<std::size_t>(c.children));
        // Read before any frame is played: the children are already gathered and hidden, and the
        // first pick comes with the frame below.
        EXPECT_EQ(ShownIn("Group"), 0) << "hidden on creation";
        Frames(1);
        std::set<std::string> seen;
        // Each round reads first and picks afterwards, so the first reading is the pick made on
        // the first frame. A pick has to hide the previous child as well, or the count would rise
        // to 2.
        for (int pick = 0; pick < 40; ++pick) {
            EXPECT_EQ(ShownIn("Group"), c.shown);
            seen.insert(ShownName("Group"));
            show->RandomSelectionChildShow();
        }
        // The empty group adds the empty name each round, which leaves one entry in the set rather
        // than none.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.children == 0 ? 1 : c.children));
    }
}

TEST_F(LoadingScreensTest, PlainLoadingScreenFollowsNextScene) {
    const char* plain = R"(<Object name="Loading"><LoadingUIManager/>
  <Object name="LoadingText"><Text/></Object>
</Object>
)";
    WriteScene("DefaultLoading", plain);
    // This screen reads its target from NextScene, a different key from the NextSceneName that
    // LoadingControl uses.
    engine::PlayerPrefs::SetString("NextScene", "GameLevel_00");
    engine::Scene& scene = LoadScene("DefaultLoading");
    Frames(1);
    auto* manager = scene.Find("Loading")->GetComponent<LoadingUIManager>();
    EXPECT_EQ(manager->nextLoadingScene, "GameLevel_00");
    ASSERT_TRUE(manager->loadingText);
    // 0.8101 * 10 / 9 is 0.9001, shown as 90% and held; 0.8191 further down gives 0.9101 and
    // passes the threshold.
    manager->temProgress = 0.8101f;
    engine::Engine::Frame(0);
    EXPECT_EQ(manager->loadingText->text, "90%");
    EXPECT_FALSE(manager->async->allowSceneActivation);
    manager->temProgress = 0.8191f;
    engine::Engine::Frame(0);
    EXPECT_EQ(scene.Find("Loading/LoadingText")->GetComponent<engine::Text>()->text, "100%");
    StillFrames(20);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameLevel_00");

    // Without its label it still loads and switches.
    WriteScene("DefaultLoading", R"(<Object name="Loading"><LoadingUIManager/></Object>
)");
    // NextScene still holds GameLevel_00 from above, so the target is the same and only the label
    // is gone.
    LoadScene("DefaultLoading");
    const float took = PlayWhileIn("DefaultLoading", 10);
    EXPECT_TRUE(log.Contains("no child LoadingText"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameLevel_00");
    EXPECT_LT(took, 2.8f);
}

}  // namespace
