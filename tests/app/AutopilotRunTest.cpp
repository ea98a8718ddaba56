// The autopilot run on the real battle: it keeps the battle's tally every
// frame without allocating, its summary line is made when asked for, and a
// long run reports every battle it fought, steered or left alone.
#include <sstream>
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
