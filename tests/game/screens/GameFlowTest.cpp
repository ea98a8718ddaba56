// The game's own scenes played in order from its content folder: boot to
// the menu, through the loading screen to the battle and home again.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "game/screens/GameComponents.h"
#include "game/data/SaveDefaults.h"
#include "game/data/ShopData.h"
#include "ScreenFixture.h"

namespace {

// Plays the shipped scenes from the content folder and judges them by the active scene's name, the
// state of its objects and the lines in the log. A target is handed to the loading screen through
// the NextSceneName preference, so that key is written before PublicLoading is loaded. PlayWhileIn
// then runs frames until the scene changes or its time limit passes. The save file and the
// preferences are the state that carries over from one launch to the next.
class GameFlowTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        RegisterGameComponents();
        engine::Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
    }
    // Lines the scene reader wrote about a scene file (they start with its path).
    int SceneComplaints() const {
        int n = 0;
        // With a start position of 0, rfind can match only at the front of the line, so a line
        // that mentions the path further on is not counted. The comparison adds 0 or 1.
        for (const std::string& line : log.Lines()) n += line.rfind("Scenes/", 0) == 0;
        return n;
    }
};

TEST_F(GameFlowTest, EverySceneReadsCleanly) {
    for (const char* name : {"Boot", "PublicLoading", "DefaultLoading", "GameStart", "GameLevel_00"}) {
        SCOPED_TRACE(name);
        // Counted before the load, so lines left by an earlier scene in the loop are not blamed on
        // this one.
        const int before = SceneComplaints();
        LoadScene(name);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), name);
        Frames(2);
        EXPECT_EQ(SceneComplaints(), before) << ::testing::PrintToString(log.Lines());
        EXPECT_FALSE(log.Contains("has no loadingSlider"));
        EXPECT_FALSE(log.Contains("has no LoadingNumberText"));
        EXPECT_FALSE(log.Contains("has no loadingNumberText"));
        EXPECT_FALSE(log.Contains("look group"));
    }
}

TEST_F(GameFlowTest, BootsToTheMenuAndSailsToBattleAndHome) {
    LoadScene("Boot");
    engine::Engine::Frame(1.0f / 60);
    EXPECT_NE(engine::SceneManager::ActiveScene()->Find("Canvas/Title"), nullptr);
    // The label belongs to the Boot scene, so this pointer may be read only while that scene is
    // up: after the first frame and again one second later, well before the switch.
    engine::Text* percent =
        engine::SceneManager::ActiveScene()->Find("Canvas/LoadingBar/Percent")->GetComponent<engine::Text>();
    EXPECT_EQ(percent->text, "0%");
    PlayWhileIn("Boot", 1);
    EXPECT_NE(percent->text, "0%") << "the bar moves while the menu loads";
    PlayWhileIn("Boot", 10);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameStart");
    EXPECT_TRUE(engine::FileSystem::Exists(SaveDefaults::FilePath()));

    // The battle comes twice, so it is also entered after a return to the menu.
    for (const char* next : {"GameLevel_00", "GameStart", "GameLevel_00"}) {
        SCOPED_TRACE(next);
        engine::PlayerPrefs::SetString("NextSceneName", next);
        LoadScene("PublicLoading");
        PlayWhileIn("PublicLoading", 10);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), next);
    }
}

// The frame a scene comes in on is drawn at once: by then its Start hooks
// have hidden what only shows later, so no panel flashes for a frame.
TEST_F(GameFlowTest, AScenesFirstPictureIsTheOneItsStartSetUp) {
    struct Case {
        const char* scene;
        std::vector<const char*> hidden;
    };
    const Case cases[] = {
        {"GameLevel_00", {"GameUICanvas/ResultUI", "GameUICanvas/PausePanel"}},
        {"GameStart", {"ShopPanel", "Menu/Canvas/OptionPanel", "Menu/Canvas/ADTips"}},
    };
    LoadScene("Boot");
    PlayWhileIn("Boot", 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::PlayerPrefs::SetString("NextSceneName", c.scene);
        LoadScene("PublicLoading");
        PlayWhileIn("PublicLoading", 10);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
        // No frame is played between arrival and these checks; an extra one would let a panel that
        // hides a frame late pass.
        for (const char* path : c.hidden) {
            // Find is passed true here and has to return objects that are inactive. A null
            // therefore means a wrong path, not a hidden panel.
            engine::SceneObject* o = engine::SceneManager::ActiveScene()->Find(path, true);
            ASSERT_NE(o, nullptr) << path;
            EXPECT_FALSE(o->ActiveSelf()) << path << " shows on the scene's first picture";
        }
    }
}

TEST_F(GameFlowTest, TheLoadingScreenShowsANewTipEachTime) {
    std::vector<std::string> shown;
    for (int visit = 0; visit < 3; ++visit) {
        LoadScene("PublicLoading");
        engine::SceneObject* tip = engine::SceneManager::ActiveScene()->Find("Canvas/Tip");
        ASSERT_NE(tip, nullptr);
        std::vector<std::string> up;
        for (engine::Transform* child : tip->GetTransform().Children()) {
            if (child->Owner().ActiveSelf()) up.push_back(child->Owner().GetComponent<engine::Text>()->text);
        }
        // Must stop the test on failure, because up[0] is read next.
        ASSERT_EQ(up.size(), 1u) << "one tip at a time";
        EXPECT_EQ(up[0].rfind("TIP: ", 0), 0u) << up[0];
        shown.push_back(up[0]);
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    // Two tips taking turns would pass the two checks above; only this one catches them.
    EXPECT_NE(shown[0], shown[2]);
}

TEST_F(GameFlowTest, SecondRunKeepsTheSavedGold) {
    LoadScene("Boot");
    PlayWhileIn("Boot", 10);
    ShopData menu;
    ASSERT_TRUE(menu.UpdateSaveByXml(SaveDefaults::FilePath(), "GoldCount", "1250"));

    // Stands for closing and restarting the game: after this the gold can come only from the save
    // file. Had the second boot written the default save again, it would read 0 instead of 1250.
    engine::Engine::Init();
    engine::PlayerPrefs::Reload();
    LoadScene("Boot");
    PlayWhileIn("Boot", 10);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameStart");
    ShopData after;
    ASSERT_TRUE(after.ReadSaveByXml(SaveDefaults::FilePath()));
    EXPECT_EQ(after.goldCount, 1250);
}

}  // namespace
