// The order of behaviour hooks that the game's code relies on.
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs small scenes frame by frame and checks in which order the engine calls the hooks of their
// behaviours. The helper behaviours append strings such as "a.Start" to one shared list, and the
// tests compare that list whole or by position. A test writes scene text, loads it, steps frames
// through the fixture and then reads the list. It often empties the list in between, so that what
// follows covers one phase only. Other helpers disturb the run from inside a hook by cloning,
// pausing or asking for another scene.
std::vector<std::string> events;

class Recorder : public Behaviour {
public:
    // Stays "?" for hooks that run before a label is set. Scene text sets it ahead of Awake, but
    // code that calls AddComponent can set it only afterwards.
    std::string label = "?";
    void Awake() override { events.push_back(label + ".Awake"); }
    void OnEnable() override { events.push_back(label + ".OnEnable"); }
    void Start() override { events.push_back(label + ".Start"); }
    void Update() override { events.push_back(label + ".Update"); }
    void FixedUpdate() override { events.push_back(label + ".FixedUpdate"); }
    void LateUpdate() override { events.push_back(label + ".LateUpdate"); }
    void OnDisable() override { events.push_back(label + ".OnDisable"); }
    // Ties the XML attribute to the member, which is how label="a" in scene text reaches the
    // object.
    static void DeclareFields(FieldTable<Recorder>& f) { f.Field("label", &Recorder::label); }
};

// Starts a routine in Start that records each resumption.
class Waiter : public Behaviour {
public:
    float seconds = 0.1f;
    std::vector<double> resumedAt;
    // Filled together with resumedAt, so the same index in both lists means the same resumption.
    std::vector<std::int64_t> resumedFrame;
    // Kept so that a test can ask the scheduler about this routine, or stop it, from outside.
    RoutineHandle handle;
    void Start() override { handle = StartRoutine(Wait()); }
    void Update() override { events.push_back("Waiter.Update"); }
    // The loop has no exit of its own, so the routine lasts until it is stopped or its object is
    // switched off. Everything before the first co_await runs inside the StartRoutine call.
    Routine Wait() {
        events.push_back("Waiter.routine-start");
        while (true) {
            co_await WaitForSeconds(seconds);
            events.push_back("Waiter.resume");
            resumedAt.push_back(Time::timeAsDouble());
            resumedFrame.push_back(Time::frameCount());
        }
    }
    static void DeclareFields(FieldTable<Waiter>& f) { f.Field("seconds", &Waiter::seconds); }
};

// Pauses the game from its Update on the given frame.
class Pauser : public Behaviour {
public:
    std::int64_t onFrame = 0;
    void Update() override {
        // Tests for equality, so the pause is asked for in one frame only and a later unpause is
        // not undone.
        if (Time::frameCount() == onFrame) Time::SetPaused(true);
    }
};

// Asks for the scene "B" from its first Update.
class Leaver : public Behaviour {
public:
    bool async = false;
    // A background load can leave this scene running for more frames, and the flag keeps the later
    // Updates from asking again.
    bool asked = false;
    void Update() override {
        if (asked) return;
        asked = true;
        if (async) {
            SceneManager::LoadSceneAsync("B");
        } else {
            SceneManager::LoadScene("B");
        }
    }
    static void DeclareFields(FieldTable<Leaver>& f) { f.Field("async", &Leaver::async); }
};

class Cloner : public Behaviour {
public:
    void Awake() override {
        events.push_back("Cloner.Awake-begin");
        // The two events around this call bracket it: hooks that run inside the call land between
        // them in the list.
        SceneBuilder::Instantiate("Templates/Rec");
        events.push_back("Cloner.Awake-end");
    }
};

class OrderTest : public testing_support::EngineFixture {
protected:
    // Registers the types under the tag names used in the scene text, so it has to run before a
    // scene is loaded. One test also calls it again for each of its cases.
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is global and would otherwise carry events over from the previous test.
        events.clear();
        auto& r = ComponentRegistry::Instance();
        r.Register<Recorder>("Recorder");
        r.Register<Waiter>("Waiter");
        r.Register<Cloner>("Cloner");
        r.Register<Pauser>("Pauser");
        r.Register<Leaver>("Leaver");
        WriteTemplate("Templates/Rec", R"(<Template><Object><Recorder label="clone"/></Object></Template>)");
    }
    // Gives the position of the first match, or -1 if the event never happened. Since -1 is below
    // every real position, it also satisfies a less-than check when it stands on the left.
    static int IndexOf(const std::string& e) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i] == e) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(OrderTest, EveryAwakeOfASceneRunsBeforeAnyStart) {
    WriteScene("S", R"(<Object name="A"><Recorder label="a"/></Object>
<Object name="B"><Recorder label="b"/><Object name="C"><Recorder label="c"/></Object></Object>)");
    LoadScene("S");
    // The order is that of the document, parent before child, with each Awake followed directly by
    // its own OnEnable. No Start appears, because loading alone runs no frame.
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
    events.clear();
    Frames(1);
    // Stops the test here if the list is short, since the slice below would otherwise reach past
    // its end.
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3),
              (std::vector<std::string>{"a.Start", "b.Start", "c.Start"}));
    // c.Start is known to be at position 2, so this also proves that a.FixedUpdate happened: a
    // missing event would give -1 and fail.
    EXPECT_LT(IndexOf("c.Start"), IndexOf("a.FixedUpdate"));
    EXPECT_LT(IndexOf("a.FixedUpdate"), IndexOf("a.Update"));
    // Compares the last object's Update with the first object's LateUpdate, so the two phases must
    // not interleave object by object.
    EXPECT_LT(IndexOf("c.Update"), IndexOf("a.LateUpdate"));
}

TEST_F(OrderTest, CloneAwakeRunsInsideTheCloneCall) {
    WriteScene("S", R"(<Object name="A"><Cloner/></Object>)");
    LoadScene("S");
    // The clone's hooks lie between the two brackets, so the caller gets back an object that is
    // already awake and enabled.
    EXPECT_EQ(events, (std::vector<std::string>{"Cloner.Awake-begin", "clone.Awake", "clone.OnEnable", "Cloner.Awake-end"}));
    // The template's object has no name, so the clone is found by the last part of the template
    // path with "(Clone)" added.
    SceneObject* clone = SceneManager::ActiveScene()->Find("Rec(Clone)");
    ASSERT_NE(clone, nullptr);
}

TEST_F(OrderTest, ObjectMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    WriteScene("S", "");
    Scene& scene = LoadScene("S");
    Frames(1);
    SceneObject* o = scene.CreateObject("late");
    // Awake and OnEnable have already been recorded under "?" when the label is set, and the clear
    // below drops them.
    o->AddComponent<Recorder>()->label = "late";
    events.clear();
    Frames(1);
    EXPECT_EQ(IndexOf("late.Start"), 0);
    EXPECT_GT(IndexOf("late.Update"), IndexOf("late.Start"));
}

TEST_F(OrderTest, RoutineRunsAtOnceToItsFirstWaitAndResumesAfterUpdate) {
    WriteScene("S", R"(<Object name="W"><Waiter seconds="0.1"/></Object>)");
    LoadScene("S");
    Frames(1);
    // Started inside Start: ran at once up to the wait, before this frame's Update.
    EXPECT_LT(IndexOf("Waiter.routine-start"), IndexOf("Waiter.Update"));
    events.clear();
    // The wait began at 0.02 in the first frame and falls due at 0.12, which the sixth frame
    // reaches.
    Frames(5);  // t = 0.12
    ASSERT_NE(IndexOf("Waiter.resume"), -1);
    EXPECT_LT(IndexOf("Waiter.Update"), IndexOf("Waiter.resume"));
}

TEST_F(OrderTest, WaitForSecondsResumesOnTheFirstFrameAtOrAfterItsTime) {
    struct Case {
        float frame;
        float wait;
        double firstResume;
    };
    // The wait starts at the end of the first frame step. With 0.03 s frames it is due at 0.13,
    // frames fall at 0.12 and 0.15, so it resumes at 0.15. With 0.25 s frames it is due at 0.35
    // and resumes at 0.5. A zero wait begun at 0.05 resumes one frame later, at 0.1.
    for (Case c : {Case{0.02f, 0.1f, 0.12}, Case{0.03f, 0.1f, 0.15}, Case{0.05f, 0.0f, 0.1}, Case{0.25f, 0.1f, 0.5}}) {
        // The expected times count from zero, so each case needs the clock and the list set up
        // afresh.
        SetUp();
        WriteScene("S", "<Object name=\"W\"><Waiter seconds=\"" + std::to_string(c.wait) + "\"/></Object>");
        Scene& scene = LoadScene("S");
        auto* w = scene.Find("W")->GetComponent<Waiter>();
        Frames(1, c.frame);  // Start at t = frame: the wait begins there.
        Frames(30, c.frame);
        ASSERT_FALSE(w->resumedAt.empty()) << c.frame << " " << c.wait;
        EXPECT_NEAR(w->resumedAt[0], c.firstResume, 1e-6) << "frame " << c.frame << " wait " << c.wait;
        // Never in the frame that started the wait, even for a zero wait.
        if (w->resumedFrame.size() > 1) {
            // The loop waits again straight after resuming, and that new wait must not end in the
            // same frame either, or a zero wait would spin.
            EXPECT_GT(w->resumedFrame[1], w->resumedFrame[0]);
        }
    }
}

TEST_F(OrderTest, SwitchingInactiveFiresOnDisableAndEndsRoutines) {
    WriteScene("S", R"(<Object name="P"><Recorder label="p"/><Object name="W"><Waiter seconds="0.05"/></Object></Object>)");
    Scene& scene = LoadScene("S");
    // The wait begins at 0.02 and is due at 0.07, so the routine has resumed once, at 0.08, and is
    // waiting again.
    Frames(4);
    auto* w = scene.Find("P/W")->GetComponent<Waiter>();
    ASSERT_TRUE(scene.Routines().IsRunning(w->handle));
    events.clear();
    scene.Find("P")->SetActive(false);
    // Waiter records no OnDisable, so the parent's Recorder is the only one heard.
    EXPECT_EQ(events, std::vector<std::string>{"p.OnDisable"});
    // Only the parent P was switched off, yet the routine on its child W has to end too.
    EXPECT_FALSE(scene.Routines().IsRunning(w->handle));
    std::size_t resumes = w->resumedAt.size();
    Frames(20);
    EXPECT_EQ(w->resumedAt.size(), resumes);
    EXPECT_EQ(IndexOf("p.Update"), -1);
}

TEST_F(OrderTest, StopRoutineEndsItAndAStaleHandleStopsNothing) {
    WriteScene("S", R"(<Object name="W"><Waiter seconds="0.02"/></Object>)");
    Scene& scene = LoadScene("S");
    Frames(2);
    auto* w = scene.Find("W")->GetComponent<Waiter>();
    RoutineHandle old = w->handle;
    w->StopRoutine(w->handle);
    EXPECT_FALSE(scene.Routines().IsRunning(old));
    // The new routine may take the slot that was just freed, so the old handle and the new one can
    // differ in something other than the slot.
    RoutineHandle fresh = w->StartRoutine(w->Wait());
    w->StopRoutine(old);  // must not end the new routine in a reused slot
    EXPECT_TRUE(scene.Routines().IsRunning(fresh));
}

TEST_F(OrderTest, InactiveObjectWakesOnFirstActivation) {
    WriteScene("S", R"(<Object name="Off" active="false"><Recorder label="off"/></Object>)");
    Scene& scene = LoadScene("S");
    Frames(2);
    EXPECT_EQ(IndexOf("off.Awake"), -1);
    scene.Find("Off", true)->SetActive(true);
    // The list has not been emptied since the set-up, so this exact match also shows that the two
    // inactive frames ran no hook.
    EXPECT_EQ(events, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
    events.clear();
    Frames(1);
    EXPECT_EQ(IndexOf("off.Start"), 0);
}

// A paused game still takes its frames (input, UI, Start) but its clock,
// physics, updates and routines stand still; unpaused, a wait goes on with
// the time it had left.
TEST_F(OrderTest, PausedFramesHoldClockStepsUpdatesAndRoutines) {
    WriteScene("S", R"(<Object name="A"><Recorder label="a"/></Object>
<Object name="W"><Waiter seconds="0.1"/></Object>)");
    Scene& scene = LoadScene("S");
    auto* w = scene.Find("W")->GetComponent<Waiter>();
    Frames(3);  // the wait began at 0.02 and falls due at 0.12
    Time::SetPaused(true);
    const double stoppedAt = Time::timeAsDouble();
    const std::int64_t frame = Time::frameCount();
    // Made during the pause, to show that Start still runs while the clock stands still.
    SceneObject* late = scene.CreateObject("late");
    late->AddComponent<Recorder>()->label = "late";
    events.clear();
    Frames(50);
    EXPECT_EQ(Time::timeAsDouble(), stoppedAt);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), frame + 50) << "frames go on: the UI is still drawn and tapped";
    EXPECT_EQ(Engine::FixedStepsLastFrame(), 0);
    // An exact match, so it also rules out Waiter.Update and all the hooks of "a".
    EXPECT_EQ(events, (std::vector<std::string>{"late.Start"}));
    EXPECT_TRUE(w->resumedAt.empty());

    Time::SetPaused(false);
    events.clear();
    // The clock stopped at 0.06 with 0.06 s of the wait left. Two frames bring it to 0.10, and the
    // third reaches 0.12, where the wait ends.
    Frames(2);
    EXPECT_TRUE(w->resumedAt.empty()) << "0.04 s of the wait's 0.06 have passed";
    EXPECT_EQ(IndexOf("a.FixedUpdate"), 0) << "no step was saved up during the pause";
    Frames(1);
    ASSERT_EQ(w->resumedAt.size(), 1u);
    EXPECT_NEAR(w->resumedAt[0], stoppedAt + 0.06, 1e-6);
}

TEST_F(OrderTest, PauseAskedForInAFrameHoldsFromTheNext) {
    WriteScene("S", R"(<Object name="A"><Recorder label="a"/><Pauser/></Object>)");
    Scene& scene = LoadScene("S");
    // Pauser declares no fields, so the scene text cannot set this. It is set before the first
    // frame, and the second frame then matches it.
    scene.Find("A")->GetComponent<Pauser>()->onFrame = 2;
    Frames(1);
    events.clear();
    Frames(1);
    EXPECT_TRUE(Time::paused());
    EXPECT_NE(IndexOf("a.LateUpdate"), -1) << "the frame that paused runs to its end";
    const double at = Time::timeAsDouble();
    events.clear();
    Frames(3);
    // The Recorder had its Start in the first frame, so a paused frame has nothing left to call on
    // it.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Time::timeAsDouble(), at);
}

// The platform draws right after each frame: a scene that came in at the
// end of one has had its Starts, and nothing else, by that picture.
TEST_F(OrderTest, SceneComingInAtTheEndOfAFrameStartsBeforeItIsDrawn) {
    for (const char* async : {"false", "true"}) {
        SCOPED_TRACE(std::string("async ") + async);
        WriteScene("A", std::string("<Object name=\"A\"><Leaver async=\"") + async + "\"/></Object>");
        WriteScene("B", R"(<Object name="B"><Recorder label="b"/></Object>)");
        LoadScene("A");
        events.clear();
        // A background load may need several frames. The limit turns a load that never finishes
        // into a failed check below instead of an endless loop.
        for (int i = 0; i < 10 && SceneManager::ActiveSceneName() != "B"; ++i) Frames(1);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "B");
        // Leaver records nothing, so the whole list belongs to B. The loop stops after the frame
        // that made B active, so Start ran within that frame and Update did not.
        EXPECT_EQ(events, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start"}));
        events.clear();
        Frames(1);
        EXPECT_EQ(IndexOf("b.Start"), -1) << "Start runs once";
        EXPECT_NE(IndexOf("b.Update"), -1);
    }
}

}  // namespace
