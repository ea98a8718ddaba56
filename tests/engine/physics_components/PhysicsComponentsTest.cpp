// Colliders and bodies on scene objects: contacts reach behaviours, shells
// fall, and switched-off colliders and inactive objects have no contacts.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SceneBuilder.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "support/EngineFixture.h"
#include "support/SeededPick.h"

using namespace engine;

namespace {

class Contacts : public Behaviour {
public:
    std::vector<std::string> seen;
    void OnTriggerEnter(Collider* other) override { seen.push_back("enter " + other->GetSceneObject().Name()); }
    void OnTriggerStay(Collider* other) override { seen.push_back("stay " + other->GetSceneObject().Name()); }
};

// Switches its own collider off on the first contact.
class OneShot : public Behaviour {
public:
    int hits = 0;
    void OnTriggerEnter(Collider*) override {
        ++hits;
        GetSceneObject().GetComponent<SphereCollider>()->SetEnabled(false);
    }
};

class PhysicsComponentsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPhysicsComponents();
        ComponentRegistry::Instance().Register<Contacts>("Contacts");
        ComponentRegistry::Instance().Register<OneShot>("OneShot");
    }
};

TEST_F(PhysicsComponentsTest, FallingShellBeginsThenStaysOnTheSea) {
    WriteScene("S", R"(<Object name="Sea" tag="Sea"><BoxCollider center="0 -0.5 0" size="1000 1 1000"/></Object>
<Object name="Shell" position="0 1 0"><Rigidbody useGravity="true"/><SphereCollider radius="0.2" isTrigger="true"/><Contacts/></Object>
)");
    Scene& scene = LoadScene("S");
    auto* c = scene.Find("Shell")->GetComponent<Contacts>();
    Frames(60);
    ASSERT_GE(c->seen.size(), 2u);
    EXPECT_EQ(c->seen[0], "enter Sea");
    EXPECT_EQ(c->seen[1], "stay Sea");
    for (std::size_t i = 2; i < c->seen.size(); ++i) EXPECT_EQ(c->seen[i], "stay Sea");
    // It fell under gravity: 1 s of free fall from 1 m up.
    EXPECT_LT(scene.Find("Shell")->GetTransform().Position().y, -3.0f);
}

TEST_F(PhysicsComponentsTest, ChildRangeBoxReportsToItsObjectAndTheBodysObject) {
    WriteScene("S", R"(<Object name="Ship"><Rigidbody useGravity="false"/><BoxCollider size="2 2 8"/><Contacts/>
  <Object name="GunTop"><BoxCollider center="0 0 10" size="6 2 20" isTrigger="true"/><Contacts/></Object>
</Object>
<Object name="Enemy" position="0 0 15"><Rigidbody useGravity="false"/><BoxCollider size="2 2 8"/></Object>
)");
    Scene& scene = LoadScene("S");
    Frames(2);
    auto& range = scene.Find("Ship/GunTop")->GetComponent<Contacts>()->seen;
    auto& ship = scene.Find("Ship")->GetComponent<Contacts>()->seen;
    ASSERT_FALSE(range.empty());
    EXPECT_EQ(range[0], "enter Enemy");
    EXPECT_EQ(ship.front(), "enter Enemy");  // via the body, not its own hull
    // The ship's own hull never touches its own range box.
    for (const auto& s : range) EXPECT_EQ(s.find("Ship"), std::string::npos);
}

TEST_F(PhysicsComponentsTest, SwitchedOffOrInactiveHasNoContacts) {
    WriteScene("S", R"(<Object name="Sea"><BoxCollider center="0 -0.5 0" size="100 1 100"/></Object>
<Object name="A"><SphereCollider radius="1" isTrigger="true"/><OneShot/></Object>
<Object name="B" active="false"><SphereCollider radius="1" isTrigger="true"/><Contacts/></Object>
)");
    Scene& scene = LoadScene("S");
    Frames(20);
    EXPECT_EQ(scene.Find("A")->GetComponent<OneShot>()->hits, 1);
    auto* b = scene.Find("B", true)->GetComponent<Contacts>();
    EXPECT_TRUE(b->seen.empty());
    scene.Find("B", true)->SetActive(true);
    Frames(2);
    ASSERT_FALSE(b->seen.empty());
    EXPECT_EQ(b->seen[0], "enter Sea");
    // Switched back on inside the overlap, A begins anew.
    scene.Find("A")->GetComponent<SphereCollider>()->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(scene.Find("A")->GetComponent<OneShot>()->hits, 2);
}

// A collider left still is placed once and then left alone; any later move
// of it or of a parent, by the game and between steps, still moves its shape.
TEST_F(PhysicsComponentsTest, AColliderLeftStillFollowsEveryLaterMove) {
    WriteScene("S", R"(<Object name="Buoy"><SphereCollider radius="1" isTrigger="true"/><Contacts/></Object>
<Object name="Fleet" position="50 0 0"><Object name="Boat"><SphereCollider radius="1" isTrigger="true"/></Object></Object>
)");
    Scene& scene = LoadScene("S");
    auto& seen = scene.Find("Buoy")->GetComponent<Contacts>()->seen;
    Transform& fleet = scene.Find("Fleet")->GetTransform();
    Transform& boat = scene.Find("Fleet/Boat")->GetTransform();
    struct Step {
        const char* what;
        void (*move)(Transform& fleet, Transform& boat);
        bool touching;
    };
    const Step steps[] = {
        {"left still far off", [](Transform&, Transform&) {}, false},
        {"its parent brought alongside", [](Transform& f, Transform&) { f.SetPosition({1.5f, 0, 0}); }, true},
        {"left still alongside", [](Transform&, Transform&) {}, true},
        {"its parent turned away", [](Transform& f, Transform& b) {
             b.SetLocalPosition({0, 0, 4});
             f.SetEulerAngles({0, 90, 0});
         }, false},
        {"its parent turned back", [](Transform& f, Transform&) { f.SetEulerAngles({0, 180, 0}); }, false},
        {"itself moved in", [](Transform&, Transform& b) { b.SetLocalPosition({0, 0, 0.5f}); }, true},
    };
    for (const Step& step : steps) {
        step.move(fleet, boat);
        seen.clear();
        Frames(3);
        EXPECT_EQ(!seen.empty(), step.touching) << step.what;
    }
}

}  // namespace

namespace {

// The step skips bodies and colliders that are off once they are held and
// switched off. Pooled shells are switched off and on, their colliders and
// bodies disabled and enabled and destroyed at random: after every change
// and every step, nothing that is on may be skipped, every shell that is on
// meets the sea each step, and every body that is on moves.
TEST_F(PhysicsComponentsTest, OnlyWhatIsOffIsSkippedThroughAPooledBattle) {
    WriteTemplate("Fx/Shell", R"(<Template><Object name="Shell">
  <Rigidbody useGravity="false" velocity="1 0 0"/><SphereCollider radius="0.2" isTrigger="true"/><Contacts/>
  <Object name="Hull"><BoxCollider size="0.5 0.5 0.5"/></Object>
</Object></Template>)");
    WriteScene("S", R"(<Object name="Sea"><BoxCollider center="0 -0.5 0" size="100000 4 100000"/></Object>
<Object name="Root"/>)");
    Scene& scene = LoadScene("S");
    const PhysicsSystem& physics = scene.System<PhysicsSystem>();
    Transform* root = &scene.Find("Root")->GetTransform();
    std::vector<Ref<SceneObject>> pool;
    for (int i = 0; i < 8; ++i) pool.push_back(SceneBuilder::Instantiate("Fx/Shell", root));

    testing_support::SeededPick next{4242u};
    auto check = [&](const char* when, int step) {
        for (const auto& o : pool) {
            if (!o) continue;
            auto* rb = o->GetComponent<Rigidbody>();
            if (rb->IsActiveAndEnabled()) {
                EXPECT_FALSE(physics.IsSkipped(rb)) << when << " step " << step;
            }
            for (PhysicsCollider* c : {static_cast<PhysicsCollider*>(o->GetComponent<SphereCollider>()),
                                       static_cast<PhysicsCollider*>(o->FindChild("Hull")->GetComponent<BoxCollider>())}) {
                if (c->IsActiveAndEnabled()) {
                    EXPECT_FALSE(physics.IsSkipped(c)) << when << " step " << step;
                }
            }
        }
    };

    int skipped = 0, woken = 0;
    for (int step = 0; step < 600; ++step) {
        SceneObject* o = pool[next(static_cast<std::uint32_t>(pool.size()))].Get();
        if (o) {
            auto* rb = o->GetComponent<Rigidbody>();
            auto* sphere = o->GetComponent<SphereCollider>();
            const bool wasSkipped = physics.IsSkipped(sphere) || physics.IsSkipped(rb);
            switch (next(7)) {
                case 0:
                case 1: o->SetActive(!o->ActiveSelf()); break;
                case 2: sphere->SetEnabled(!sphere->Enabled()); break;
                case 3: rb->SetEnabled(!rb->Enabled()); break;
                case 4: o->FindChild("Hull")->SetActive(!o->FindChild("Hull")->ActiveSelf()); break;
                case 5:
                    if (next(3) == 0) scene.Destroy(o);
                    break;
                default: pool.push_back(SceneBuilder::Instantiate("Fx/Shell", root)); break;
            }
            skipped += wasSkipped ? 1 : 0;
            woken += wasSkipped && !physics.IsSkipped(sphere) && !physics.IsSkipped(rb) ? 1 : 0;
        }
        check("after a change", step);
        // What is on now and stays on through the frame's one step.
        std::vector<std::pair<Contacts*, std::size_t>> meeting;
        std::vector<std::pair<Transform*, float>> moving;
        for (const auto& p : pool) {
            if (!p || p->IsDestroying()) continue;
            if (p->GetComponent<SphereCollider>()->IsActiveAndEnabled()) {
                auto* contacts = p->GetComponent<Contacts>();
                meeting.emplace_back(contacts, contacts->seen.size());
            }
            if (p->GetComponent<Rigidbody>()->IsActiveAndEnabled()) {
                moving.emplace_back(&p->GetTransform(), p->GetTransform().Position().x);
            }
        }
        Frames(1);  // one fixed step of 0.02 s
        check("after a step", step);
        for (const auto& [contacts, before] : meeting) {
            // Shells meet one another too.
            const bool sea = std::any_of(contacts->seen.begin() + static_cast<std::ptrdiff_t>(before), contacts->seen.end(),
                                         [](const std::string& s) { return s.size() > 3 && s.compare(s.size() - 3, 3, "Sea") == 0; });
            EXPECT_TRUE(sea) << "step " << step << ": an active shell missed the sea";
        }
        for (const auto& [t, x] : moving) EXPECT_NEAR(t->Position().x, x + 0.02f, 1e-4f) << "step " << step;
    }
    EXPECT_GT(skipped, 50);
    EXPECT_GT(woken, 10);
}

}  // namespace
