// Each behaviour's count of running routines, which lets switching off a
// pooled object skip the search of every routine slot: it must stay exact
// however routines end, or a routine would outlive its switched-off object.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneBuilder.h"
#include "support/EngineFixture.h"
#include "support/SeededPick.h"

using namespace engine;

namespace {

// Starts routines that end in every way a routine can: on their own, by
// handle, by name, by ending all of their behaviour's from inside one, by
// switching off or destroying their own object while they run.
class Juggler : public Behaviour {
public:
    std::vector<RoutineHandle> handles;
    // What was left counted right after ending all of its own from inside
    // one of them (that one is still finishing its resume): nothing.
    std::vector<std::uint32_t> leftAfterStopAll;

    void Begin(std::uint32_t kind, int frames) {
        switch (kind) {
            case 0: handles.push_back(StartRoutine(Frames(frames))); break;
            case 1: handles.push_back(StartRoutine(Forever(), "loop")); break;
            case 2: handles.push_back(StartRoutine(StopsAllOfItsOwn(frames))); break;
            case 3: handles.push_back(StartRoutine(SwitchesOff(frames))); break;
            case 4: handles.push_back(StartRoutine(Destroys(frames))); break;
            default: handles.push_back(StartRoutine(Frames(0))); break;  // ends before it waits
        }
    }

private:
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame();
    }
    Routine Forever() {
        while (true) co_await WaitForSeconds(0.05f);
    }
    Routine StopsAllOfItsOwn(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame();
        StopAllRoutines();
        leftAfterStopAll.push_back(RunningRoutineCount());
        co_await NextFrame();
    }
    Routine SwitchesOff(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame();
        GetSceneObject().SetActive(false);
        co_await NextFrame();
    }
    Routine Destroys(int n) {
        for (int i = 0; i < 4 * n; ++i) co_await NextFrame();
        GetScene().Destroy(&GetSceneObject());
        co_await NextFrame();
    }
};

std::vector<Juggler*> Jugglers(const SceneObject& o) {
    std::vector<Juggler*> out;
    o.GetComponents(out);
    return out;
}

class RoutineSchedulerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry::Instance().Register<Juggler>("Juggler");
    }
};

TEST_F(RoutineSchedulerTest, RoutineCountsStayExactHoweverRoutinesEnd) {
    WriteTemplate("Fx/Juggled", R"(<Template><Object name="J"><Juggler/><Juggler/></Object></Template>)");
    WriteScene("S", R"(<Object name="Root"/>)");
    Scene& scene = LoadScene("S");
    Transform* root = &scene.Find("Root")->GetTransform();
    std::vector<Ref<SceneObject>> pool;
    for (int i = 0; i < 8; ++i) pool.push_back(SceneBuilder::Instantiate("Fx/Juggled", root));

    testing_support::SeededPick next{777u};
    // Between frames no routine is resuming, so every slot in use belongs
    // to a routine counted by its behaviour.
    auto check = [&](const char* when, int step) {
        std::size_t counted = 0;
        for (const auto& o : pool) {
            if (!o) continue;
            for (Juggler* j : Jugglers(*o)) {
                std::uint32_t running = 0;
                for (const RoutineHandle& h : j->handles) running += scene.Routines().IsRunning(h) ? 1 : 0;
                EXPECT_EQ(j->RunningRoutineCount(), running) << when << " step " << step;
                for (std::uint32_t left : j->leftAfterStopAll) EXPECT_EQ(left, 0u) << when << " step " << step;
                if (!o->ActiveInHierarchy()) {
                    EXPECT_EQ(running, 0u) << when << " step " << step << ": switched off";
                }
                counted += j->RunningRoutineCount();
            }
        }
        EXPECT_EQ(counted, scene.Routines().RunningCount()) << when << " step " << step;
    };

    int started = 0;
    std::size_t busiest = 0;
    for (int step = 0; step < 800; ++step) {
        pool.erase(std::remove_if(pool.begin(), pool.end(), [](const Ref<SceneObject>& r) { return !r; }), pool.end());
        if (pool.size() < 6) pool.push_back(SceneBuilder::Instantiate("Fx/Juggled", root));
        SceneObject* o = pool[next(static_cast<std::uint32_t>(pool.size()))].Get();
        if (o && !o->ActiveSelf()) {
            // A pooled object comes back.
            if (next(3) != 0) o->SetActive(true);
        } else if (o) {
            Juggler* j = Jugglers(*o)[next(2)];
            if (!j->Enabled()) j->SetEnabled(true);
            switch (next(10)) {
                case 0:
                case 1:
                case 2:
                case 3:
                    for (int k = 0; k < 3; ++k) j->Begin(next(6), static_cast<int>(next(5)));
                    started += 3;
                    break;
                case 4:
                    if (!j->handles.empty()) j->StopRoutine(j->handles[next(static_cast<std::uint32_t>(j->handles.size()))]);
                    break;
                case 5: j->StopRoutine("loop"); break;
                case 6: j->StopAllRoutines(); break;
                case 7: o->SetActive(false); break;
                case 8: j->SetEnabled(false); break;
                default:
                    if (next(3) == 0) scene.Destroy(o);
                    break;
            }
        }
        check("after a change", step);
        busiest = std::max(busiest, scene.Routines().RunningCount());
        Frames(1);
        check("after a frame", step);
    }
    EXPECT_GT(started, 500);
    EXPECT_GT(busiest, 5u);
}

}  // namespace
