// The autopilot run on the real battle: it keeps the battle's tally every
// frame without allocating, and its summary line is made when asked for.
#include "app/AutopilotRun.h"
#include "app/AdsVerbs.h"
#include "app/Components.h"
#include "app/ScriptDriver.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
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

}  // namespace
