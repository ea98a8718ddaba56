// The battle scene as shipped: it loads without broken references, the
// player's sinking leads to one result screen half the death effect later,
// and the autopilot plays the same battle for the same seed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/components/ParticleSystem.h"
#include "game/battle/Autopilot.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/scene/BattleFixture.h"
#include "game/data/ShopData.h"
#include "game/screens/GameUIManger.h"
#include "support/WebSkip.h"

namespace battletest {
namespace {

// Plays battles frame by frame and then reads the outcome from the live scene, the log and the
// save file. The helpers look the player and the enemies up in the active scene on each call, so a
// battle has to be started before they are used. Two tests play inside the test process; the seed
// comparison plays each battle in a forked child and compares the text that comes back through a
// pipe.
class BattleScene : public BattleFixture {
protected:
    PlayerControl* Player() const {
        engine::SceneObject* o = engine::SceneManager::ActiveScene()->FindWithTag("Player");
        return o ? o->GetComponent<PlayerControl>() : nullptr;
    }
    // Counts the direct children of GameRoot that carry an Enemy and are active, so ships that are
    // switched off do not count as afloat.
    int EnemiesOnTheSea() const {
        int n = 0;
        engine::SceneObject* root = engine::SceneManager::ActiveScene()->Find("GameRoot");
        for (engine::Transform* child : root->GetTransform().Children()) {
            Enemy* enemy = child->Owner().GetComponent<Enemy>();
            n += enemy && child->Owner().ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    // The run is played in a child process, as the program plays it: the
    // engine reseeds each scene load from the seed and the number of loads
    // so far, so two runs in one process would not start alike.
    std::string Autopiloted(std::uint64_t seed, float seconds) {
        int pipeEnds[2];
        // Two runs without a pipe would compare equal; the test's later search for the seed in the
        // summary is what fails them.
        if (pipe(pipeEnds) != 0) return "no pipe";
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            StartBattle(seed);
            engine::Engine::Frame(kFrame);
            Autopilot::AttachTo(*engine::SceneManager::ActiveScene(), seed);
            Seconds(seconds);
            const Autopilot::Tally& t = Autopilot::Instance->RunTally();
            // The marker is added only when the pilot both fired and sank something, so the test
            // can tell a real fight from an idle run.
            const std::string line = Autopilot::Instance->SummaryLine() + (t.shellsFired > 0 && t.kills > 0 ? " fought" : "");
            const ssize_t written = write(pipeEnds[1], line.data(), line.size());
            // _exit ends the child here, without returning into the test runner it was forked from
            // or flushing the stdio buffers it inherited.
            _exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
        }
        // The parent gives up its write end first: read reports the end of the data only when no
        // write end is left open, so the loop below would otherwise never finish.
        close(pipeEnds[1]);
        std::string out;
        char buffer[256];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return out;
    }
};

TEST_F(BattleScene, LoadsWithEveryReferenceAndTemplateInPlace) {
    StartBattle(1);
    Seconds(3.2f);
    for (const char* problem : {"dangling reference", "unknown component", "missing template", "no component of the referenced type",
                                "no object '", "cannot"}) {
        EXPECT_EQ(LinesWith(problem), 0) << LinesOf(problem);
    }
    PlayerControl* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isAlive);
    EXPECT_EQ(EnemiesOnTheSea(), 3) << "wave 0 brings a ship a second up to its maximum";
    EXPECT_EQ(LinesWith("当前波数为 ----- 0开始！"), 1);
    EXPECT_TRUE(GameUIManger::Instance);
    EXPECT_FALSE(GameUIManger::Instance->resultUI->ActiveSelf());
}

TEST_F(BattleScene, SinkingShowsOneResultScreenHalfTheDeathEffectLater) {
    StartBattle(1);
    Seconds(2.5f);
    PlayerControl* player = Player();
    ASSERT_NE(player, nullptr);
    // Derived from the effect itself: a duration of 2 seconds gives 1, so the screen must be
    // hidden at 0.9 and shown at 1.1.
    const float half = 0.5f * player->GetSceneObject().FindChild("DeathFX")->GetComponent<engine::ParticleSystem>()->duration;
    const int enemies = EnemiesOnTheSea();

    player->PlayerDamage(player->shipHP);
    Seconds(half - 0.1f);
    EXPECT_FALSE(GameUIManger::Instance->resultUI->ActiveSelf()) << "not before half the effect";
    Seconds(0.2f);
    EXPECT_TRUE(GameUIManger::Instance->resultUI->ActiveSelf());
    // Time enough for a repeated result screen to show up in the saved counter.
    Seconds(5);
    ShopData save;
    save.ReadSaveByXml(SaveDefaults::FilePath());
    EXPECT_EQ(save.interstitialADCounter, 1) << "one result screen per battle";
    EXPECT_LE(EnemiesOnTheSea(), enemies) << "no ship is placed once the player has sunk";
}

TEST_F(BattleScene, AutopilotPlaysTheSameBattleForTheSameSeed) {
    BROADSIDE_SKIP_ON_WEB("fork; the node program's summaries are compared with the desktop's instead");
    const std::string first = Autopiloted(7, 45);
    const std::string second = Autopiloted(7, 45);
    EXPECT_EQ(first, second);
    // Equality alone would also hold for two empty outputs, so the text itself is checked too.
    EXPECT_NE(first.find("autopilot seed=7 "), std::string::npos) << first;
    EXPECT_NE(first.find(" fought"), std::string::npos) << "the pilot fired and sank ships: " << first;
}

}  // namespace
}  // namespace battletest
