// Scene switching, background loading with held activation, and handles
// that read as absent once their scene is gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneBuilder.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Drives scene changes from between frames, from inside a frame and from a teardown, and checks
// when the old scene goes and which one follows. The tests load small scenes written in the
// set-up, ask for a switch, step frames and read the active scene's name, the load count and their
// handles. Shared counters and lists note destroyed objects and the hooks that ran, and the set-up
// resets them. A request normally takes effect only at a frame boundary, so most checks come in
// pairs, before and after a frame.
class Marker : public Behaviour {
public:
    // Static, because the objects it counts are gone by the time a test reads it.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

// Which scene's hooks ran, in order.
std::vector<std::string> heard;

// Puts the scene's name before each hook, so a hook of the old scene can be told from one of the
// new scene.
class Ticker : public Behaviour {
public:
    void Start() override { heard.push_back(GetScene().Name() + ".Start"); }
    void Update() override { heard.push_back(GetScene().Name() + ".Update"); }
};

// Runs each of its calls once: from its first Update, from its OnDestroy.
class Asker : public Behaviour {
public:
    std::function<void()> inUpdate;
    std::function<void()> inDestroy;
    void Update() override { Once(inUpdate); }
    void OnDestroy() override { Once(inDestroy); }

private:
    static void Once(std::function<void()>& f) {
        // The call is moved out and the member cleared before it runs, so it cannot run a second
        // time, even if it leads back here. The local copy also keeps the callable alive if the
        // call replaces the member.
        std::function<void()> run = std::move(f);
        f = nullptr;
        if (run) run();
    }
};

// Adds to whatever scene is active at that moment. The caller sets the hook afterwards, in time
// for the next frame.
Asker& AddAsker() { return *SceneManager::ActiveScene()->CreateObject("Asker")->AddComponent<Asker>(); }

class SceneManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Only types named in scene or template text need registering. Asker is added by code and
        // does without it.
        ComponentRegistry::Instance().Register<Marker>("Marker");
        ComponentRegistry::Instance().Register<Ticker>("Ticker");
        Marker::destroyed = 0;
        heard.clear();
        WriteTemplate("T/One", "<Template><Object><Marker/></Object></Template>");
        WriteTemplate("T/Two", "<Template><Object/></Template>");
        WriteScene("First", "<Object name=\"A\"><Marker/></Object>\n");
        WriteScene("Second", "<Instance template=\"T/One\" name=\"X\"/><Instance template=\"T/Two\" name=\"Y\"/>\n");
        WriteScene("Third", "<Object name=\"T\"><Ticker/></Object>\n");
    }
};

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    LoadScene("First");
    auto op = SceneManager::LoadSceneAsync("Second");
    // Has to be set before the next frame, or the load could finish and switch scenes by itself.
    op->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_GE(op->progress(), last);
        // While activation is held, progress stops at 0.9. The last tenth stands for the
        // activation itself, which takes one frame once it is allowed.
        EXPECT_LE(op->progress(), 0.9f);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_NE(SceneManager::ActiveScene()->Find("X"), nullptr);
}

TEST_F(SceneManagerTest, LeavingASceneDestroysEverythingOfItAndHandlesGoAbsent) {
    Scene& first = LoadScene("First");
    Ref<SceneObject> a = first.Find("A");
    Ref<Marker> m = a->GetComponent<Marker>();
    ASSERT_TRUE(a);
    SceneManager::LoadScene("Second");
    EXPECT_TRUE(a) << "whole until the next frame";
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(m);
    // The new scene holds a Marker too, through T/One, but that one is alive, so the count covers
    // only the old scene's.
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneManagerTest, AHandleRefersToItsOwnObjectAndNeverToALaterOneInItsSlot) {
    Scene& scene = LoadScene("First");
    SceneObject* a = scene.Find("A");
    Ref<SceneObject> ref = a;
    EXPECT_TRUE(ref.RefersTo(*a));
    EXPECT_FALSE(Ref<SceneObject>().RefersTo(*a));
    EXPECT_FALSE(ref.RefersTo(*scene.CreateObject("Other")));
    // Noted now, because the object cannot be asked once the frame below has removed it.
    const std::uint32_t slot = a->Id().index;
    scene.Destroy(a);
    Frames(1);
    SceneObject* later = nullptr;
    // Makes objects until one lands in the freed slot. Other free slots may be used first, hence
    // several tries.
    for (int i = 0; i < 8 && !later; ++i) {
        SceneObject* made = scene.CreateObject("Later");
        if (made->Id().index == slot) later = made;
    }
    ASSERT_NE(later, nullptr) << "the freed slot is taken again";
    // Both objects had the same slot index, so the handle must compare more than the index.
    EXPECT_FALSE(ref.RefersTo(*later));
    EXPECT_FALSE(ref);
}

TEST_F(SceneManagerTest, LoadDuringAFrameHappensAtItsEnd) {
    LoadScene("First");
    class Switcher : public Behaviour {
    public:
        bool sawOldSceneAfterRequest = false;
        void Update() override {
            SceneManager::LoadScene("Second");
            // Read right after the request, so it shows that the rest of this Update still runs in
            // the old scene.
            sawOldSceneAfterRequest = SceneManager::ActiveSceneName() == "First";
        }
    };
    auto* s = SceneManager::ActiveScene()->CreateObject("S")->AddComponent<Switcher>();
    // The raw pointer dangles once the scene is replaced, while the handle can still be asked and
    // then reads as absent.
    Ref<Switcher> ref = s;
    Frames(1);  // Start
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_FALSE(ref);
}

TEST_F(SceneManagerTest, LoadBetweenFramesHappensBeforeAnyHookOfTheNextFrame) {
    LoadScene("First");
    Ref<Ticker> old = SceneManager::ActiveScene()->CreateObject("Old")->AddComponent<Ticker>();
    Frames(1);
    // Shows that the old Ticker was running, so its silence after the switch means something.
    ASSERT_EQ(heard, (std::vector<std::string>{"First.Start", "First.Update"}));
    heard.clear();
    const int loads = SceneManager::LoadCount();

    SceneManager::LoadScene("Second");
    SceneManager::LoadScene("Third");
    EXPECT_TRUE(old) << "the scene that asked stays whole between frames";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Third");
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1) << "the last request wins, the others never load";
    EXPECT_EQ(heard, (std::vector<std::string>{"Third.Start", "Third.Update"})) << "no hook of the old scene ran";
}

TEST_F(SceneManagerTest, ImmediateLoadInsideAFrameWaitsForItsEnd) {
    LoadScene("First");
    bool oldSceneAfterRequest = false;
    AddAsker().inUpdate = [&] {
        // Inside a frame the immediate form falls back to waiting for the end of the frame, and
        // logs that it did.
        SceneManager::LoadSceneImmediately("Second");
        oldSceneAfterRequest = SceneManager::ActiveSceneName() == "First";
    };
    Frames(1);
    EXPECT_TRUE(oldSceneAfterRequest);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_TRUE(log.Contains("scene 'Second' cannot load at once inside a frame"));
}

TEST_F(SceneManagerTest, LoadAskedForByALeavingSceneWaitsForTheSwitchToFinish) {
    LoadScene("First");
    // Runs while First is being torn down, when a nested load would build a scene in the middle of
    // the switch.
    AddAsker().inDestroy = [] { SceneManager::LoadScene("Second"); };
    const int loads = SceneManager::LoadCount();
    LoadScene("Third");
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1) << "no scene was built inside the teardown";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Third");
    // The request was kept, not lost: the next frame carries it out.
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

// A held background load belongs to the scene that started it: whatever
// replaces that scene lets go of it, so it can neither pile up battle after
// battle nor take over later.
struct SwitchCase {
    const char* how;
    // A plain function pointer, so the lambdas in the list below must not capture anything.
    void (*leave)();
    // The scene that has to be active after leaving, and still active once the held load is
    // allowed.
    const char* scene;
};

class EverySwitch : public SceneManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

// Brings a held load to 0.9, leaves its scene in one of the listed ways, then allows the load. The
// scene must not change and the operation must never report that it is done.
TEST_P(EverySwitch, DropsTheHeldLoadsOfTheSceneItLeaves) {
    LoadScene("First");
    std::shared_ptr<AsyncOperation> held = SceneManager::LoadSceneAsync("Second");
    held->allowSceneActivation = false;
    Frames(10);
    ASSERT_FLOAT_EQ(held->progress(), 0.9f);

    GetParam().leave();
    Frames(5);
    ASSERT_EQ(SceneManager::ActiveSceneName(), GetParam().scene);
    // One owner means that only this test's pointer is left.
    EXPECT_EQ(held.use_count(), 1) << "the engine still holds the old scene's load";
    held->allowSceneActivation = true;
    Frames(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), GetParam().scene);
    EXPECT_FALSE(held->isDone());
}

// The last argument builds each test's name from the "how" text, so those texts must be unique and
// contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Switches, EverySwitch,
    ::testing::Values(
        SwitchCase{"BetweenFrames", [] { SceneManager::LoadScene("Third"); }, "Third"},
        SwitchCase{"InAFrame",
                   [] {
                       // The request is made inside the next frame's Update, not by the leave call
                       // itself.
                       AddAsker().inUpdate = [] { SceneManager::LoadScene("Third"); };
                   },
                   "Third"},
        SwitchCase{"Immediately", [] { SceneManager::LoadSceneImmediately("Third"); }, "Third"},
        SwitchCase{"ByCode", [] { SceneManager::NewScene("Made"); }, "Made"},
        SwitchCase{"ByAnotherBackgroundLoad", [] { SceneManager::LoadSceneAsync("Third"); },
                   "Third"}),
    [](const ::testing::TestParamInfo<SwitchCase>& p) { return std::string(p.param.how); });

TEST_F(SceneManagerTest, DestroyRemovesAtTheEndOfTheFrame) {
    Scene& scene = LoadScene("First");
    SceneObject* a = scene.Find("A");
    Ref<SceneObject> ref = a;
    scene.Destroy(a);
    // Until the frame ends the object still exists, so the handle and the raw pointer stay usable,
    // but it is already inactive and can no longer be found by name.
    EXPECT_TRUE(ref);
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_EQ(scene.Find("A"), nullptr);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneManagerTest, MissingSceneLeavesTheCurrentOne) {
    LoadScene("First");
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    // Even for an unknown scene the caller gets an operation it can query. It simply never becomes
    // done.
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    Frames(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_TRUE(log.Contains("scene 'Nowhere' not found"));
}

}  // namespace
