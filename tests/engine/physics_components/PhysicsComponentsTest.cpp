// Colliders and bodies on scene objects: contacts reach behaviours, shells
// fall, and switched-off colliders and inactive objects have no contacts.
#include <string>
#include <vector>

#include "engine/physics/components/PhysicsComponents.h"
#include "support/EngineFixture.h"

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

}  // namespace
