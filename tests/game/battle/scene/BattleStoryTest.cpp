// What the HUD tells a player of the battle beyond the rules: the first
// battle's steering hint, shown until the first steer and never after, and
// the wave banner and the wave and sunk-ships counter.
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptDriver.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/scene/BattleFixture.h"
#include "game/screens/FirstRunHint.h"

namespace battletest {
namespace {

class BattleStory : public BattleFixture {
protected:
    static bool Shown(const char* path) {
        engine::SceneObject* o = engine::SceneManager::ActiveScene()->Find(path, true);
        return o && o->ActiveInHierarchy();
    }
    static std::string TextOf(const char* path) {
        engine::SceneObject* o = engine::SceneManager::ActiveScene()->Find(path, true);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // A new battle from the running one, as restart asks for it; stops on
    // the frame it comes in, the one drawn first.
    void Restart() {
        engine::SceneManager::LoadScene("GameLevel_00");
        const int loads = engine::SceneManager::LoadCount();
        for (int i = 0; i < 5 && engine::SceneManager::LoadCount() == loads; ++i) engine::Engine::Frame(kFrame);
    }
    void Play(const std::string& line) {
        const driver::StepResult r = d.Execute(line);
        ASSERT_TRUE(r.ok) << line << ": " << r.message;
    }
    driver::ScriptDriver d{kFrame};
};

constexpr const char* kHint = "GameUICanvas/PlayingUI/FirstRunHint";
constexpr const char* kHalo = "GameUICanvas/PlayingUI/StickHalo";
constexpr const char* kBanner = "GameUICanvas/PlayingUI/WaveBanner";

TEST_F(BattleStory, TheSteeringHintShowsUntilTheFirstSteerAndNeverAgain) {
    StartBattle(3);
    Play("frames 1");
    EXPECT_TRUE(Shown(kHint));
    EXPECT_TRUE(Shown(kHalo));
    Play("wait 4");
    EXPECT_TRUE(Shown(kHint)) << "waiting is not steering";

    Restart();
    EXPECT_TRUE(Shown(kHint)) << "a battle left without steering still owes the hint";
    Play("stick 0.1 0.1 0.5");
    EXPECT_TRUE(Shown(kHint)) << "a brush of the stick is not a steer";
    Play("stick 1 0.2 0.5");
    EXPECT_FALSE(Shown(kHint));
    EXPECT_FALSE(Shown(kHalo));
    EXPECT_EQ(engine::PlayerPrefs::GetString(FirstRunHint::ShownKey), "1");

    Restart();
    EXPECT_FALSE(Shown(kHint)) << "not even on the new battle's first picture";
    engine::PlayerPrefs::Reload();  // the game started again
    Restart();
    Play("frames 2");
    EXPECT_FALSE(Shown(kHint));
}

TEST_F(BattleStory, EachWaveStartsWithItsBannerAndTheCounterTalliesTheSunk) {
    StartBattle(4);
    Play("frames 1");
    EXPECT_TRUE(Shown(kBanner));
    EXPECT_EQ(TextOf("GameUICanvas/PlayingUI/WaveBanner/Label"), "WAVE 1");
    EXPECT_EQ(TextOf("GameUICanvas/PlayingUI/WaveCounter/Wave"), "WAVE 1");
    EXPECT_EQ(TextOf("GameUICanvas/PlayingUI/WaveCounter/Sunk"), "0 SUNK");
    Play("wait 2.5");
    EXPECT_FALSE(Shown(kBanner)) << "the banner gives way after a moment";

    // Sink every enemy as it arrives until two more waves have begun; each
    // new wave must bring its banner on the frame after it starts.
    EnemyControl* spawner = EnemyControl::Instance.Get();
    ASSERT_NE(spawner, nullptr);
    int sunk = 0;
    int wave = spawner->currentWaveNumber;
    for (int frame = 0; frame < 60 * 120 && spawner->currentWaveNumber < 2; ++frame) {
        engine::SceneObject* root = engine::SceneManager::ActiveScene()->Find("GameRoot");
        for (engine::Transform* child : root->GetTransform().Children()) {
            Enemy* enemy = child->Owner().GetComponent<Enemy>();
            if (!enemy || !child->Owner().ActiveSelf() || !enemy->isAlive) continue;
            enemy->EnemyDamage(enemy->shipHP);
            ++sunk;
        }
        engine::Engine::Frame(kFrame);
        if (spawner->currentWaveNumber != wave) {
            wave = spawner->currentWaveNumber;
            engine::Engine::Frame(kFrame);
            const std::string label = "WAVE " + std::to_string(wave + 1);
            EXPECT_TRUE(Shown(kBanner)) << label;
            EXPECT_EQ(TextOf("GameUICanvas/PlayingUI/WaveBanner/Label"), label);
            EXPECT_EQ(TextOf("GameUICanvas/PlayingUI/WaveCounter/Wave"), label);
        }
    }
    ASSERT_EQ(spawner->currentWaveNumber, 2) << "the waves did not move on";
    ASSERT_GT(sunk, 0);
    EXPECT_EQ(TextOf("GameUICanvas/PlayingUI/WaveCounter/Sunk"), std::to_string(sunk) + " SUNK");
}

}  // namespace
}  // namespace battletest
