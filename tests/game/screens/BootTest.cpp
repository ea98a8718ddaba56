// The boot screen: the save file on first and later launches, a damaged
// save, the per-launch ad counter, and the progress shown until the switch.
#include <pthread.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/data/ShopData.h"
#include "game/screens/FirstLoading.h"
#include "ScreenFixture.h"
#include "support/WebSkip.h"

namespace {

const char* kBoot = R"(<Object name="Canvas"><Canvas/><RectTransform/>
  <Object name="Percent"><RectTransform/><Text text=""/></Object>
  <Object name="Bar"><RectTransform/><Slider fillRect="Canvas/Bar/Fill"/><Object name="Fill"><RectTransform/></Object></Object>
</Object>
<Object name="Loader">
  <FirstLoading currentSceneName="%CURRENT%" next_Level="Menu" loadingNumberText="Canvas/Percent" loadingSlider="Canvas/Bar"/>
</Object>
)";

class BootTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        WriteBoot("Boot");
        WriteTemplate("UI/Badge", R"(<Template><Object name="Badge"/></Template>)");
        WriteTemplate("UI/Banner", R"(<Template><Object name="Banner"/></Template>)");
        WriteScene("Menu", R"(<Instance template="UI/Badge"/><Instance template="UI/Banner"/>)");
        savePath_ = SaveDefaults::FilePath();
    }
    void WriteBoot(const std::string& current) {
        std::string body = kBoot;
        body.replace(body.find("%CURRENT%"), 9, current);
        WriteScene("Boot", body);
    }
    // A launch of the game: a fresh engine and preference store, the boot
    // scene loaded and its first frame played.
    FirstLoading& Launch() {
        engine::Engine::Init();
        engine::PlayerPrefs::Reload();
        engine::Scene& scene = LoadScene("Boot");
        Frames(1);
        return *scene.Find("Loader")->GetComponent<FirstLoading>();
    }
    std::string Save() const { return engine::FileSystem::ReadText(savePath_).value_or("<missing>"); }
    // The save as a fresh store reads it now.
    ShopData Saved() const {
        ShopData saved;
        EXPECT_TRUE(saved.ReadSaveByXml(savePath_));
        return saved;
    }
    engine::Text& Percent() {
        return *engine::SceneManager::ActiveScene()->Find("Canvas/Percent")->GetComponent<engine::Text>();
    }
    engine::Slider& Bar() {
        return *engine::SceneManager::ActiveScene()->Find("Canvas/Bar")->GetComponent<engine::Slider>();
    }

    std::string savePath_;
};

TEST_F(BootTest, FirstLaunchWritesTheDefaultSaveLaterLaunchesKeepIt) {
    engine::PlayerPrefs::SetString("PlayerPath", "ShopModel/ShipModel_03");
    ASSERT_FALSE(engine::FileSystem::Exists(savePath_));

    FirstLoading& first = Launch();
    EXPECT_EQ(Save(), SaveDefaults::Content);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerPath"));
    EXPECT_EQ(first.saveXmlPath, savePath_);
    EXPECT_EQ(first.shopData.getShipNumber, 1);
    EXPECT_EQ(first.shopData.currentDayADWatchCounter, 3);
    EXPECT_EQ(first.shopData.shopItemState.size(), 26u);
    EXPECT_TRUE(first.IsDone);

    // Later launches: the player's progress and chosen ship stay; only the
    // full-screen ad counter starts again from 0, every time.
    for (int launch = 2; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        ShopData writer;
        ASSERT_TRUE(writer.UpdateSaveByXml(savePath_, "GoldCount", std::to_string(100 * launch)));
        ASSERT_TRUE(writer.UpdateSaveByXml(savePath_, "InterstitialADCounter", "4"));
        engine::PlayerPrefs::SetString("PlayerPath", "ShopModel/ShipModel_03");

        FirstLoading& later = Launch();
        EXPECT_EQ(Saved().goldCount, 100 * launch);
        EXPECT_EQ(Saved().interstitialADCounter, 0);
        EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerPath"), "ShopModel/ShipModel_03");
        EXPECT_EQ(later.shopData.goldCount, 100 * launch) << "read before the counter is reset";
        EXPECT_EQ(later.shopData.interstitialADCounter, 4);
    }
}

TEST_F(BootTest, FormattingOnRequestOverwritesAndForgetsTheShip) {
    FirstLoading& boot = Launch();
    ShopData writer;
    ASSERT_TRUE(writer.UpdateSaveByXml(savePath_, "GoldCount", "999"));
    engine::PlayerPrefs::SetString("PlayerPath", "ShopModel/ShipModel_07");

    boot.WhetherFormatSaveData(false);
    EXPECT_EQ(Saved().goldCount, 999);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("PlayerPath"));

    boot.WhetherFormatSaveData(true);
    EXPECT_EQ(Save(), SaveDefaults::Content);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerPath"));
}

TEST_F(BootTest, DamagedSaveIsMendedBeforeItIsRead) {
    std::string lastGood(SaveDefaults::Content);
    lastGood.replace(lastGood.find("<GoldCount>0<"), 13, "<GoldCount>250<");
    struct Case {
        const char* name;
        std::string save;
        std::optional<std::string> lastGood;
        int gold;
        bool shipKept;
    };
    const std::string truncated(SaveDefaults::Content.substr(0, 200));
    const std::vector<Case> cases = {
        {"truncated, no good copy", truncated, std::nullopt, 0, false},
        {"empty, no good copy", "", std::nullopt, 0, false},
        {"binary, no good copy", std::string("\x01\xff\x00<Save", 8), std::nullopt, 0, false},
        {"elements missing, no good copy", "<SaveData><GoldCount>5</GoldCount></SaveData>", std::nullopt, 5, false},
        {"truncated, good copy", truncated, lastGood, 250, true},
        {"empty, good copy", "", lastGood, 250, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FileSystem::Remove(SaveRepair::LastGoodPath(savePath_));
        engine::FileSystem::Remove(savePath_ + ".damaged-1");
        ASSERT_TRUE(engine::FileSystem::WriteTextAtomic(savePath_, c.save));
        if (c.lastGood) {
            ASSERT_TRUE(engine::FileSystem::WriteTextAtomic(SaveRepair::LastGoodPath(savePath_), *c.lastGood));
        }
        engine::PlayerPrefs::SetString("PlayerPath", "ShopModel/ShipModel_02");

        FirstLoading& boot = Launch();
        EXPECT_EQ(boot.shopData.goldCount, c.gold);
        EXPECT_EQ(boot.shopData.shopItemState.size(), 26u);
        EXPECT_EQ(Saved().interstitialADCounter, 0);
        EXPECT_EQ(engine::FileSystem::ReadText(savePath_ + ".damaged-1").value_or("<gone>"), c.save)
            << "the damaged file is kept aside";
        EXPECT_EQ(engine::PlayerPrefs::HasKey("PlayerPath"), c.shipKept);
    }
}

// Only the last good copy is left (the save was lost): the launch puts the
// copy back instead of starting a new game over it.
TEST_F(BootTest, AMissingSaveIsRestoredFromItsLastGoodCopy) {
    std::string played(SaveDefaults::Content);
    played.replace(played.find("<GoldCount>0<"), 13, "<GoldCount>900<");
    played.replace(played.find("<ID1003>0<"), 10, "<ID1003>1<");
    ASSERT_TRUE(engine::FileSystem::WriteTextAtomic(SaveRepair::LastGoodPath(savePath_), played));
    engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_03");

    FirstLoading& boot = Launch();
    EXPECT_EQ(boot.shopData.goldCount, 900);
    EXPECT_EQ(Saved().goldCount, 900);
    EXPECT_EQ(Saved().shopItemState.at(3), 1);
    EXPECT_EQ(engine::FileSystem::ReadText(SaveRepair::LastGoodPath(savePath_)).value_or(""), Save());
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerPath"), "ShopShip/ShipModel_03");
    EXPECT_TRUE(log.Contains("is missing; restored the last good copy"));
}

// A save mended from what of it still reads keeps the chosen ship when it
// still owns it, and forgets it when it does not.
TEST_F(BootTest, ASalvagedSaveKeepsTheChosenShipOnlyIfOwned) {
    for (const char* state : {"1", "0"}) {
        SCOPED_TRACE(state);
        std::string damaged(SaveDefaults::Content);
        damaged.replace(damaged.find("<ID1003>0<"), 10, std::string("<ID1003>") + state + "<");
        damaged.replace(damaged.find("<SoundOnOff>0<"), 14, "<SoundOnOff>?<");
        engine::FileSystem::Remove(SaveRepair::LastGoodPath(savePath_));
        ASSERT_TRUE(engine::FileSystem::WriteTextAtomic(savePath_, damaged));
        engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_03");
        Launch();
        EXPECT_EQ(Saved().shopItemState.at(3), std::string(state) == "1" ? 1 : 0);
        EXPECT_EQ(engine::PlayerPrefs::HasKey("PlayerPath"), std::string(state) == "1");
    }
}

// Runs `fn` on a thread with a stack of `bytes`, as small as a phone's
// worker threads have.
template <class F>
void OnStackOf(std::size_t bytes, F fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, [](void* f) -> void* { (*static_cast<F*>(f))(); return nullptr; }, &fn), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// A save nested thousands of elements deep (the game writes one level) is
// damage like any other: set aside, and what still reads is kept. The
// launch runs on a small stack, which a reader recursing once a level
// would overflow.
TEST_F(BootTest, ADeeplyNestedSaveIsSetAsideWithoutOverflowingTheStack) {
    BROADSIDE_SKIP_ON_WEB("a thread with a stack of a chosen size");
    struct Case {
        const char* name;
        int depth;
    };
    for (Case c : {Case{"within the size limit", 9000}, Case{"700 KB", 100000}}) {
        SCOPED_TRACE(c.name);
        std::string nested;
        for (int i = 0; i < c.depth; ++i) nested += "<v>";
        nested += "40";
        for (int i = 0; i < c.depth; ++i) nested += "</v>";
        std::string deep(SaveDefaults::Content);
        deep.replace(deep.find("<GoldCount>0<"), 13, "<GoldCount>300<");
        deep.replace(deep.find("<HightCount>0<"), 14, "<HightCount>" + nested + "<");
        engine::FileSystem::Remove(SaveRepair::LastGoodPath(savePath_));
        engine::FileSystem::Remove(savePath_ + ".damaged-1");
        ASSERT_TRUE(engine::FileSystem::WriteTextAtomic(savePath_, deep));

        int gold = -1;
        OnStackOf(256 * 1024, [&] { gold = Launch().shopData.goldCount; });
        EXPECT_EQ(gold, 300);
        EXPECT_EQ(Saved().goldCount, 300);
        EXPECT_EQ(engine::FileSystem::ReadText(savePath_ + ".damaged-1").value_or("<gone>"), deep)
            << "the damaged file is kept aside";
    }
    EXPECT_TRUE(log.Contains("save file: elements nested more than 8 deep"));
}

TEST_F(BootTest, ProgressIsShownAsWholePercentUntilTheThreshold) {
    struct Case {
        float temProgress;
        const char* text;
        float slider;
        bool switches;
    };
    // temProgress is the smoothed load progress; the screen shows it
    // stretched by 10/9, so 0.4505 is 50.06 per cent.
    const std::vector<Case> cases = {
        {0.0f, "0%", 0.0f, false},
        {0.4505f, "50%", 50.055f, false},
        {0.513f, "57%", 57.0f, false},
        {0.8819f, "97%", 97.99f, false},  // just below 0.98: held
        {0.8821f, "100%", 100.0f, true},  // 0.9801: shown full, switched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temProgress);
        FirstLoading& boot = Launch();
        EXPECT_FLOAT_EQ(Bar().maxValue(), 100);
        ASSERT_TRUE(boot.async);
        EXPECT_FALSE(boot.async->allowSceneActivation);
        // Frames of no time: the smoothing stands still while the menu,
        // a few templates long, is still loading.
        boot.temProgress = c.temProgress;
        engine::Engine::Frame(0);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Boot");
        EXPECT_EQ(Percent().text, c.text);
        EXPECT_NEAR(Bar().value(), c.slider, 0.01f);
        EXPECT_EQ(boot.async->allowSceneActivation, c.switches);
        StillFrames(20);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.switches ? "Menu" : "Boot");
    }
}

TEST_F(BootTest, SplashStaysAboutFourSecondsAtASteadyFrameRate) {
    Launch();
    const float shown = PlayWhileIn("Boot", 10);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_GT(shown, 3.6f);
    EXPECT_LT(shown, 4.3f);
}

TEST_F(BootTest, OutsideItsSceneNothingLoads) {
    WriteBoot("Splash");
    FirstLoading& boot = Launch();
    EXPECT_FALSE(boot.async);
    EXPECT_TRUE(log.Contains("the active scene is not 'Splash'"));
    PlayWhileIn("Boot", 6);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Boot");
    EXPECT_EQ(Percent().text, "0");
    EXPECT_EQ(Saved().interstitialADCounter, 0) << "the save is still ensured";
}

}  // namespace
