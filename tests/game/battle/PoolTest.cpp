// Object pools: which clone a request gets, what counts as free, how pools
// grow and register, and what happens with bad paths, objects and scenes.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/PoolManager.h"
#include "support/EngineFixture.h"

namespace {

// Exercises the scene's pool registry and its pools on a small battle scene that is loaded afresh
// for each test. Init stocks a path with switched-off clones, Spawn switches one on or makes
// another, and UnSpawn and UnSpawnAll switch them off again. A clone's own active flag is what
// marks it as free, so the tests read that flag to check the pools. The registry sits on the main
// camera and the clones hang under GameRoot, so both go away with their scene, and some tests
// switch one of them off to see what happens.
const char* kForeignLine = "此SceneObject，不是此对象池内的对象";

class PoolTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterBattleComponents();
        // The Trail child is there so that a test can hand back part of a clone instead of the
        // clone itself.
        WriteTemplate("Prefabs/Shell", R"(<Template><Object name="Shell"><Object name="Trail"/></Object></Template>)");
        WriteTemplate("Prefabs/Gold", R"(<Template><Object name="Gold"/></Template>)");
        WriteScene("Battle", R"(<Object name="Main Camera" tag="MainCamera"/>
<Object name="GameRoot"/>
<Object name="Sea" tag="Sea"/>
)");
        // Points into the current scene only, so a test that loads a scene again must assign it
        // again.
        scene_ = &LoadScene("Battle");
    }
    PoolManager& Pools() {
        PoolManager* pools = PoolManager::GetInstance();
        // EXPECT is used because the ASSERT macros work only in functions that return void.
        EXPECT_NE(pools, nullptr);
        return *pools;
    }
    ObjectPool& PoolOf(const std::string& path) {
        ObjectPool* pool = Pools().FindPool(path);
        EXPECT_NE(pool, nullptr) << path;
        return *pool;
    }
    // Skips empty references and asks for the clone's own flag, so a switched-off parent does not
    // add to the count.
    static int FreeCount(const ObjectPool& pool) {
        int free = 0;
        for (const auto& ref : pool.Objects()) free += ref && !ref->ActiveSelf();
        return free;
    }
    // Gives the clone's place in creation order, or -1 when the pool does not hold it.
    int IndexIn(const ObjectPool& pool, engine::SceneObject* obj) {
        for (std::size_t i = 0; i < pool.Objects().size(); ++i) {
            if (pool.Objects()[i].Get() == obj) return static_cast<int>(i);
        }
        return -1;
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(PoolTest, RegistryLivesOnTheMainCameraForOneScene) {
    PoolManager* first = PoolManager::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->GetSceneObject(), scene_->Find("Main Camera"));
    EXPECT_EQ(PoolManager::GetInstance(), first);
    // Gives the first registry a path and clones, so that the checks after the reload have
    // something to miss.
    first->Init("Prefabs/Shell", 3);

    // A new scene has a new, empty registry; the old clones went with the old scene.
    scene_ = &LoadScene("Battle");
    PoolManager* second = PoolManager::GetInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FindPool("Prefabs/Shell"), nullptr);
    EXPECT_EQ(scene_->Find("GameRoot")->GetTransform().ChildCount(), 0u);
}

TEST_F(PoolTest, RegistryWithoutMainCameraGetsAnObjectOfItsOwn) {
    // A switched-off camera counts as no camera. The registry then makes its own object and still
    // serves requests.
    scene_->Find("Main Camera")->SetActive(false);
    PoolManager* pools = PoolManager::GetInstance();
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(pools->GetSceneObject().Name(), "PoolManager");
    EXPECT_TRUE(log.Contains("no active main camera"));
    EXPECT_NE(pools->Spawn("Prefabs/Shell"), nullptr);
}

TEST_F(PoolTest, SpawnTakesTheLowestFreeCloneAndGrowsWhenNoneIsFree) {
    Pools().Init("Prefabs/Shell", 5);
    ObjectPool& pool = PoolOf("Prefabs/Shell");
    std::vector<engine::SceneObject*> taken;
    for (int i = 0; i < 5; ++i) taken.push_back(Pools().Spawn("Prefabs/Shell"));
    // A set drops duplicates, so a size of 5 proves that no clone was handed out twice.
    EXPECT_EQ(std::set<engine::SceneObject*>(taken.begin(), taken.end()).size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(IndexIn(pool, taken[i]), i);
        EXPECT_TRUE(taken[i]->ActiveSelf());
        EXPECT_EQ(taken[i]->Parent(), scene_->Find("GameRoot"));
        EXPECT_EQ(taken[i]->Name(), "Shell(Clone)");
    }

    // All in use: every further request makes one more clone, never refuses.
    for (int extra = 1; extra <= 3; ++extra) {
        engine::SceneObject* more = Pools().Spawn("Prefabs/Shell");
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(pool.Objects().size(), 5u + extra);
        // New clones go at the end: the first extra one makes 6 clones and has index 5.
        EXPECT_EQ(IndexIn(pool, more), 4 + extra);
    }

    // Clones 3 and 5 back (indexes 2 and 4): the lower one goes out first.
    Pools().UnSpawn("Prefabs/Shell", taken[4]);
    // Given back after index 4, yet handed out before it, which shows that the index decides and
    // not the order of return.
    Pools().UnSpawn("Prefabs/Shell", taken[2]);
    EXPECT_EQ(Pools().Spawn("Prefabs/Shell"), taken[2]);
    EXPECT_EQ(Pools().Spawn("Prefabs/Shell"), taken[4]);
    // Five stocked and three extra make 8; the two reused clones added none.
    EXPECT_EQ(pool.Objects().size(), 8u);
}

TEST_F(PoolTest, FreeMeansTheCloneItselfIsSwitchedOff) {
    Pools().Init("Prefabs/Shell", 2);
    ObjectPool& pool = PoolOf("Prefabs/Shell");
    engine::SceneObject* a = Pools().Spawn("Prefabs/Shell");
    engine::SceneObject* b = Pools().Spawn("Prefabs/Shell");

    // Switched off by its user rather than given back: free all the same.
    a->SetActive(false);
    EXPECT_EQ(Pools().Spawn("Prefabs/Shell"), a);

    // A switched-off parent does not make an active clone free.
    scene_->Find("GameRoot")->SetActive(false);
    // Both clones are still on by their own flag although GameRoot is off, so the next Spawn has
    // to make a third. It can, because the pool was created while GameRoot was active.
    EXPECT_EQ(FreeCount(pool), 0);
    engine::SceneObject* c = Pools().Spawn("Prefabs/Shell");
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.Objects().size(), 3u);
}

TEST_F(PoolTest, InitAddsFreeClonesEveryTime) {
    struct Case {
        std::vector<int> inits;
        std::size_t clones;
    };
    // Calls add up, so 2, 0 and 3 give 5 clones, and zero or negative counts add nothing.
    const std::vector<Case> cases = {{{0}, 0}, {{-3}, 0}, {{1}, 1}, {{50, 50}, 100}, {{2, 0, 3}, 5}};
    for (const Case& c : cases) {
        // Loading again gives each case an empty registry; otherwise the clones of earlier cases
        // would be counted too.
        scene_ = &LoadScene("Battle");
        for (int n : c.inits) Pools().Init("Prefabs/Shell", n);
        ObjectPool* pool = Pools().FindPool("Prefabs/Shell");
        ASSERT_NE(pool, nullptr) << "Init registers the path even when it makes nothing";
        EXPECT_EQ(pool->Objects().size(), c.clones);
        EXPECT_EQ(FreeCount(*pool), static_cast<int>(c.clones));
    }
}

// No Init is needed: the first request registers the path, makes one clone and hands it out.
TEST_F(PoolTest, SpawnUnderANewPathRegistersItWithOneClone) {
    engine::SceneObject* gold = Pools().Spawn("Prefabs/Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->ActiveSelf());
    EXPECT_EQ(PoolOf("Prefabs/Gold").Objects().size(), 1u);
    EXPECT_EQ(scene_->Find("GameRoot")->GetTransform().ChildCount(), 1u);
}

TEST_F(PoolTest, GivingBack) {
    Pools().Init("Prefabs/Shell", 2);
    Pools().Init("Prefabs/Gold", 1);
    engine::SceneObject* shell = Pools().Spawn("Prefabs/Shell");

    // Twice is harmless and silent.
    Pools().UnSpawn("Prefabs/Shell", shell);
    Pools().UnSpawn("Prefabs/Shell", shell);
    EXPECT_FALSE(shell->ActiveSelf());
    EXPECT_EQ(log.Count(kForeignLine), 0);

    // Anything that is not this pool's clone is logged and left as it is.
    struct Case {
        const char* what;
        engine::SceneObject* obj;
    };
    // All three are active, so a wrong switch-off would show. Trail belongs to a pooled clone but
    // is not an entry of the pool, so it is refused as well.
    const std::vector<Case> foreign = {
        {"another pool's clone", Pools().Spawn("Prefabs/Gold")},
        {"a scene object", scene_->Find("Sea")},
        {"a child of a clone", Pools().Spawn("Prefabs/Shell")->FindChild("Trail")},
    };
    for (const Case& c : foreign) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.obj, nullptr);
        // The log keeps growing through the loop, so each case is measured against the count just
        // before it.
        const int before = log.Count(kForeignLine);
        Pools().UnSpawn("Prefabs/Shell", c.obj);
        EXPECT_EQ(log.Count(kForeignLine), before + 1);
        EXPECT_TRUE(c.obj->ActiveSelf());
    }

    // No pool under the path: logged, nothing done.
    engine::SceneObject* sea = scene_->Find("Sea");
    Pools().UnSpawn("Prefabs/Nothing", sea);
    EXPECT_TRUE(log.Contains("no pool is registered under 'Prefabs/Nothing'"));
    EXPECT_TRUE(sea->ActiveSelf());
    // Unlike Spawn, UnSpawn does not register a path it does not know.
    EXPECT_EQ(Pools().FindPool("Prefabs/Nothing"), nullptr);
}

TEST_F(PoolTest, UnSpawnAllFreesEveryPool) {
    Pools().Init("Prefabs/Shell", 3);
    for (int i = 0; i < 4; ++i) Pools().Spawn("Prefabs/Shell");
    Pools().Spawn("Prefabs/Gold");
    Pools().UnSpawnAll();
    // The fourth request outgrew the 3 stocked clones, and the extra one must be freed too.
    EXPECT_EQ(FreeCount(PoolOf("Prefabs/Shell")), 4);
    EXPECT_EQ(FreeCount(PoolOf("Prefabs/Gold")), 1);
}

TEST_F(PoolTest, PathWithoutTemplateRegistersAPoolThatCannotClone) {
    Pools().Init("Prefabs/Missing", 5);
    ObjectPool* pool = Pools().FindPool("Prefabs/Missing");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Prefab(), nullptr);
    EXPECT_TRUE(pool->Objects().empty());
    EXPECT_EQ(log.Count("pool 'Prefabs/Missing' has no template to clone"), 1) << "Init stops at the first failure";

    EXPECT_EQ(Pools().Spawn("Prefabs/Missing"), nullptr);
    EXPECT_EQ(Pools().Spawn("Prefabs/NeverSeen"), nullptr);
    EXPECT_NE(Pools().FindPool("Prefabs/NeverSeen"), nullptr);
    // One line from Init, although 5 clones were asked for, and one from each of the two failed
    // Spawn calls.
    EXPECT_EQ(log.Count("has no template to clone"), 3);
    EXPECT_EQ(scene_->Find("GameRoot")->GetTransform().ChildCount(), 0u);

    // Registering a path twice keeps the first pool.
    Pools().RegisterPool("Prefabs/Missing");
    // Replacing the pool would leave callers holding the old pointer, so the second registration
    // is only logged.
    EXPECT_EQ(Pools().FindPool("Prefabs/Missing"), pool);
    EXPECT_TRUE(log.Contains("already registered"));
}

TEST_F(PoolTest, SceneWithoutGameRootMakesNoPool) {
    scene_->Find("GameRoot")->SetActive(false);
    Pools().Init("Prefabs/Shell", 3);
    // Without an active GameRoot the path is not registered at all, whereas a missing template
    // still leaves an empty pool behind.
    EXPECT_EQ(Pools().FindPool("Prefabs/Shell"), nullptr);
    EXPECT_EQ(Pools().Spawn("Prefabs/Shell"), nullptr);
    EXPECT_TRUE(log.Contains("no active object named GameRoot"));

    // Once the scene provides it, the same path works.
    scene_->Find("GameRoot", true)->SetActive(true);
    EXPECT_NE(Pools().Spawn("Prefabs/Shell"), nullptr);
}

}  // namespace
