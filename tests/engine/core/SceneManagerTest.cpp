// Scene switching, background loading with held activation, and handles
// that read as absent once their scene is gone.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneBuilder.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public Behaviour {
public:
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry::Instance().Register<Marker>("Marker");
        Marker::destroyed = 0;
        WriteTemplate("T/One", "<Template><Object><Marker/></Object></Template>");
        WriteTemplate("T/Two", "<Template><Object/></Template>");
        WriteScene("First", "<Object name=\"A\"><Marker/></Object>\n");
        WriteScene("Second", "<Instance template=\"T/One\" name=\"X\"/><Instance template=\"T/Two\" name=\"Y\"/>\n");
    }
};

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    LoadScene("First");
    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_GE(op->progress(), last);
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
    EXPECT_FALSE(a);
    EXPECT_FALSE(m);
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneManagerTest, LoadDuringAFrameHappensAtItsEnd) {
    LoadScene("First");
    class Switcher : public Behaviour {
    public:
        bool sawOldSceneAfterRequest = false;
        void Update() override {
            SceneManager::LoadScene("Second");
            sawOldSceneAfterRequest = SceneManager::ActiveSceneName() == "First";
        }
    };
    auto* s = SceneManager::ActiveScene()->CreateObject("S")->AddComponent<Switcher>();
    Ref<Switcher> ref = s;
    Frames(1);  // Start
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_FALSE(ref);
}

TEST_F(SceneManagerTest, DestroyRemovesAtTheEndOfTheFrame) {
    Scene& scene = LoadScene("First");
    SceneObject* a = scene.Find("A");
    Ref<SceneObject> ref = a;
    scene.Destroy(a);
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
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    Frames(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_TRUE(log.Contains("scene 'Nowhere' not found"));
}

}  // namespace
