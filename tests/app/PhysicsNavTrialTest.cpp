// The physics and navigation trial scene: chasers reach a target hidden in
// a bay and stay on open water, their range boxes see it, and balls fired
// in arcs splash on the sea again and again.
#include "app/Components.h"
#include "app/demo/TrialBehaviours.h"
#include "engine/nav/components/NavComponents.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TrialTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::SetContentRoot(BROADSIDE_SOURCE_DIR "/content");
        app::RegisterAllComponents();
    }
};

TEST_F(TrialTest, ChasersGoRoundTheBayAndBallsKeepSplashing) {
    Scene& scene = LoadScene("PhysicsNavTrial");
    ASSERT_EQ(log.Count("PhysicsNavTrial:") + log.Count("Trial/Chaser:"), 0) << "the trial scene loads without complaints";
    std::vector<SceneObject*> chasers;
    scene.FindAllWithTag("Chaser", chasers);
    ASSERT_EQ(chasers.size(), 4u);
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frames(1, 1.0f / 60.0f);
        Vec3 target = scene.Find("Target")->GetTransform().Position();
        for (SceneObject* c : chasers) {
            ASSERT_TRUE(c->GetComponent<NavMeshAgent>()->isOnNavMesh()) << c->Name() << " ran aground at frame " << frame;
            closest = std::min(closest, glm::distance(c->GetTransform().Position(), target));
        }
    }
    EXPECT_LT(closest, 16.0f);
    int seen = 0;
    for (SceneObject* c : chasers) seen += c->GetComponent<demo::TrialChaser>()->rangeContacts;
    EXPECT_GT(seen, 0);
    for (const char* ball : {"BallA", "BallB"}) {
        EXPECT_GE(scene.Find(ball)->GetComponent<demo::TrialBall>()->splashes, 10) << ball;
    }
}

}  // namespace
