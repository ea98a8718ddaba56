// The autopilot run on the real battle: it keeps the battle's tally every
// frame without allocating, a steady battle under it allocates nothing in a
// frame, its summary line is made when asked for, and a long run reports
// every battle it fought, steered or left alone.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutopilotRun.h"
#include "app/AdsVerbs.h"
#include "app/Components.h"
#include "app/ScriptDriver.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Scene.h"
#include "game/battle/JoyStick.h"
#include "game/battle/PlayerControl.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AutopilotRunTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
        EventSystem::ClearQueue();
        Screen::SetSize(1920, 1080);
        app::RegisterAllComponents();
        SaveRepair::WriteSave(SaveDefaults::FilePath(), SaveDefaults::Content);
    }
};

TEST_F(AutopilotRunTest, FramesInBattleAllocateNothingAndTheSummaryIsMadeOnRequest) {
    driver::ScriptDriver d;
    driver::AddAdsVerbs(d);
    app::AutopilotRun pilot(5);
    EXPECT_EQ(pilot.Summary(), "autopilot seed=5 fought no battle");
    LoadScene("GameLevel_00");
    d.afterFrame = [&pilot] { pilot.Tick(); };
    pilot.Tick();
    d.RunSeconds(3);

    const long long before = AllocationCount();
    for (int i = 0; i < 200; ++i) pilot.Tick();
    EXPECT_EQ(AllocationCount() - before, 0);

    const std::string line = pilot.Summary();
    EXPECT_EQ(line.rfind("autopilot seed=5 survived=", 0), 0u) << line;
    EXPECT_NE(line.find(" battles=1"), std::string::npos) << line;
}

// A battle in steady play, the harness included, allocates nothing in a
// frame: waves start, clones sail for the first time, ships sink for the
// first time, the first paths are searched round the islands. The first ten
// seconds set the battle up; the player's ship is kept afloat so no frame of
// the result screen is counted. Where any allocation came from is printed.
TEST_F(AutopilotRunTest, FramesOfASteadyBattleAllocateNothing) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Resources::SetContentRoot(BROADSIDE_CONTENT_DIR);
        SaveRepair::WriteSave(SaveDefaults::FilePath(), SaveDefaults::Content);
        driver::ScriptDriver d;
        driver::AddAdsVerbs(d);
        app::AutopilotRun pilot(seed);
        LoadScene("GameLevel_00");
        d.afterFrame = [&pilot] { pilot.Tick(); };
        pilot.Tick();
        d.RunSeconds(10);
        engine::SceneObject* ship = engine::SceneManager::ActiveScene()->FindWithTag("Player");
        PlayerControl* player = ship ? ship->GetComponent<PlayerControl>() : nullptr;
        ASSERT_NE(player, nullptr);
        player->shipHPMax = 1 << 30;
        player->shipHP = 1 << 30;

        const long long before = AllocationCount();
        TraceAllocations(true);
        d.RunSeconds(50);
        TraceAllocations(false);
        const long long made = AllocationCount() - before;
        EXPECT_EQ(made, 0);
        if (made != 0) PrintAllocationTraces(stderr);
        EXPECT_TRUE(player->isAlive);
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Battle after battle on the first launch's save; with `steer` false the
// stick is never touched and the ship still sinks and the run restarts.
TEST_F(AutopilotRunTest, ALongRunReportsEveryBattleInOrderSteeredOrLeftAlone) {
    for (const bool steer : {true, false}) {
        SCOPED_TRACE(steer ? "steered" : "left alone");
        SaveRepair::WriteSave(SaveDefaults::FilePath(), SaveDefaults::Content);
        driver::ScriptDriver d;
        driver::AddAdsVerbs(d);
        app::AutopilotRun pilot(9, steer);
        LoadScene("GameLevel_00");
        bool stickTouched = false;
        d.afterFrame = [&pilot, &stickTouched] {
            pilot.Tick();
            engine::Scene* scene = engine::SceneManager::ActiveScene();
            engine::SceneObject* ship = scene ? scene->FindWithTag("Player") : nullptr;
            PlayerControl* player = ship ? ship->GetComponent<PlayerControl>() : nullptr;
            if (player && player->m_JoyStick && player->m_JoyStick->isDown) stickTouched = true;
        };
        pilot.Tick();
        // Long enough for the first ship to sink twice and start again.
        d.RunSeconds(480);
        EXPECT_EQ(stickTouched, steer);

        const std::vector<Autopilot::Tally>& finished = pilot.Finished();
        ASSERT_GE(finished.size(), 2u);
        const std::vector<std::string> lines = Lines(pilot.BattleLines());
        ASSERT_EQ(lines.size(), finished.size() + 1) << pilot.BattleLines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string head = "autopilot battle=" + std::to_string(i + 1) + " seed=9 survived=";
            EXPECT_EQ(lines[i].rfind(head, 0), 0u) << lines[i];
            const bool ended = i < finished.size();
            EXPECT_NE(lines[i].find(ended ? " sunk=yes " : " sunk=no "), std::string::npos) << lines[i];
            if (ended) {
                EXPECT_EQ(lines[i], "autopilot battle=" + std::to_string(i + 1) + " " +
                                        Autopilot::SummaryLine(finished[i]).substr(std::string("autopilot ").size()));
                EXPECT_GT(finished[i].survivalSeconds, 0);
            }
        }
        // The summary is the last battle, the one still going, and the count.
        std::string last = lines.back();
        last.erase(std::string("autopilot ").size(), ("battle=" + std::to_string(lines.size()) + " ").size());
        EXPECT_EQ(pilot.Summary(), last + " battles=" + std::to_string(lines.size()));
    }
}

}  // namespace
