// The content's collision layers: reading the layer file, and colliders
// that name their layer in a scene.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/components/CollisionLayers.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shell's list mixes a comma and a space as separators, names Shell itself, and names Sea before
// Sea is declared. Hull and Sea name nobody and are met only through others.
constexpr const char* kBattle = R"(<CollisionLayers>
  <Layer name="Hull"/>
  <Layer name="Range" meets="Hull"/>
  <Layer name="Shell" meets="Hull, Sea Shell"/>
  <Layer name="Sea"/>
</CollisionLayers>)";

TEST(CollisionLayersTest, NamedLayersMeetDefaultAndWhatEitherSideNamesOnly) {
    LogCapture log;
    const CollisionLayers layers = CollisionLayers::Parse(kBattle, "test");
    EXPECT_TRUE(log.Lines().empty());
    // The four named layers and Default, which is always there as number 0.
    ASSERT_EQ(layers.Count(), 5);
    const int hull = layers.Find("Hull"), range = layers.Find("Range"), shell = layers.Find("Shell"),
              sea = layers.Find("Sea");
    EXPECT_EQ(layers.Find(""), 0);
    EXPECT_EQ(layers.Find("Default"), 0);
    EXPECT_EQ(layers.Find("Nothing"), -1);
    EXPECT_EQ(layers.Name(sea), "Sea");
    const CollisionMatrix& m = layers.Matrix();
    struct Case {
        int a, b;
        bool meet;
    };
    // One side naming the other is enough, and the answer is the same both ways round. A layer
    // meets itself only if it says so: Shell does, Hull and Range do not. Default meets all of
    // them without being named.
    const Case cases[] = {
        {range, hull, true},  {hull, range, true}, {range, range, false}, {hull, hull, false},
        {shell, sea, true},   {sea, shell, true},  {shell, shell, true},  {shell, range, false},
        {sea, hull, false},   {0, 0, true},        {0, range, true},      {sea, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.Meets(c.a, c.b), c.meet) << layers.Name(c.a) << " / " << layers.Name(c.b);
    }
}

TEST(CollisionLayersTest, FaultsAreLoggedAndSkippedAndTheRestStands) {
    struct Case {
        const char* text;
        const char* line;
        int count;  // layers read, Default included
    };
    // 32 named layers and Default make 33, one too many, so the last is dropped and 32 remain. The
    // string has to outlive the cases, which keep only a pointer to its text.
    std::string many = "<CollisionLayers>";
    for (int i = 0; i < 32; ++i) many += "<Layer name=\"L" + std::to_string(i) + "\"/>";
    many += "</CollisionLayers>";
    // A faulty layer or name is skipped by itself. A wrong root element or broken XML leaves
    // Default alone, hence a count of 1.
    const Case cases[] = {
        {"<CollisionLayers><Layer/><Layer name=\"A\"/></CollisionLayers>", "without a name", 2},
        {"<CollisionLayers><Layer name=\"A\"/><Layer name=\"A\" meets=\"A\"/></CollisionLayers>", "named twice", 2},
        {"<CollisionLayers><Layer name=\"A\" meets=\"B Z\"/><Layer name=\"B\"/></CollisionLayers>",
         "meets \"Z\", which is no layer", 3},
        {many.c_str(), "more than 32 layers", 32},
        {"<Layers><Layer name=\"A\"/></Layers>", "not a <CollisionLayers> file", 1},
        {"<CollisionLayers><Layer name=", "not a <CollisionLayers> file", 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const CollisionLayers layers = CollisionLayers::Parse(c.text, "Config/Test");
        // Exactly one line per fault, so neither silence nor a repeated message passes.
        EXPECT_EQ(log.Count(c.line), 1) << c.text;
        EXPECT_EQ(log.Count("Config/Test"), static_cast<int>(log.Lines().size())) << "every line names the file";
        EXPECT_EQ(layers.Count(), c.count) << c.text;
    }
    // What stood is in force: A meets B though B came later.
    const CollisionLayers kept =
        CollisionLayers::Parse("<CollisionLayers><Layer name=\"A\" meets=\"B Z\"/><Layer name=\"B\"/></CollisionLayers>", "t");
    EXPECT_TRUE(kept.Matrix().Meets(kept.Find("A"), kept.Find("B")));
    // A named only B and the unknown Z, so it still does not meet itself.
    EXPECT_FALSE(kept.Matrix().Meets(kept.Find("A"), kept.Find("A")));
}

// Notes the name of each collider's object as its contact begins. A repeated enter would add the
// name again and break the comparisons, so these check that each comes once.
class Seen : public Behaviour {
public:
    std::vector<std::string> names;
    void OnTriggerEnter(Collider* other) override { names.push_back(other->GetSceneObject().Name()); }
};

class CollisionLayersSceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene text names these components as elements, so they are registered before any
        // test loads a scene.
        RegisterPhysicsComponents();
        ComponentRegistry::Instance().Register<Seen>("Seen");
    }
};

// A range box over two hulls and a sea tile, a shell in the middle of it
// all: each sees only what its layer meets, and a collider naming no layer
// or an unknown one meets everything, with a line for the unknown one.
TEST_F(CollisionLayersSceneTest, CollidersMeetOnlyWhatTheirLayersMeet) {
    // The layer file is written before the scene loads, so the colliders can find their layer
    // names in it.
    content.Write("Config/CollisionLayers.xml", kBattle);
    // No object has a position, so all of them overlap at the origin and only the layers and
    // trigger flags decide who meets whom.
    WriteScene("S", R"(<Object name="Sea"><BoxCollider size="100 2 100" isTrigger="true" layer="Sea"/><Seen/></Object>
<Object name="HullA"><BoxCollider size="2 2 2" layer="Hull"/><Seen/></Object>
<Object name="HullB"><BoxCollider size="2 2 2" layer="Hull"/><Seen/></Object>
<Object name="Range"><BoxCollider size="10 10 10" isTrigger="true" layer="Range"/><Seen/></Object>
<Object name="Shell"><SphereCollider radius="1" isTrigger="true" layer="Shell"/><Seen/></Object>
<Object name="Plain"><SphereCollider radius="1" isTrigger="true"/><Seen/></Object>
<Object name="Typo"><SphereCollider radius="1" isTrigger="true" layer="Hul"/><Seen/></Object>
)");
    Scene& scene = LoadScene("S");
    Frames(2);
    // Sorted, because the order in which contacts arrive is not what this test is about.
    auto seen = [&scene](const char* name) {
        std::vector<std::string> names = scene.Find(name)->GetComponent<Seen>()->names;
        std::sort(names.begin(), names.end());
        return names;
    };
    using Names = std::vector<std::string>;
    // Shell and Sea are missing: Range names only Hull, and neither of those two names Range.
    EXPECT_EQ(seen("Range"), (Names{"HullA", "HullB", "Plain", "Typo"}));
    EXPECT_EQ(seen("Shell"), (Names{"HullA", "HullB", "Plain", "Sea", "Typo"}));
    EXPECT_EQ(seen("Sea"), (Names{"Plain", "Shell", "Typo"}));
    // A solid hull hears of the triggers that touch it. Hull B is absent, as Hull does not name
    // itself, and so is Sea, which neither side names.
    EXPECT_EQ(seen("HullA"), (Names{"Plain", "Range", "Shell", "Typo"}));
    EXPECT_EQ(seen("Plain"), (Names{"HullA", "HullB", "Range", "Sea", "Shell", "Typo"}));
    // The unknown name leaves the collider on Default, as its contacts above show, and is logged
    // once though two frames ran.
    EXPECT_EQ(log.Count("collider Typo: no collision layer \"Hul\""), 1);
}

TEST_F(CollisionLayersSceneTest, WithoutALayerFileEveryColliderMeetsEveryOther) {
    // Under the battle file two Range colliders would not meet. Without it the name is unknown and
    // both fall back to Default, which meets itself.
    WriteScene("S", R"(<Object name="A"><BoxCollider size="2 2 2" isTrigger="true" layer="Range"/><Seen/></Object>
<Object name="B"><BoxCollider size="2 2 2" isTrigger="true" layer="Range"/><Seen/></Object>
)");
    Scene& scene = LoadScene("S");
    Frames(2);
    EXPECT_EQ(scene.Find("A")->GetComponent<Seen>()->names, std::vector<std::string>{"B"});
    // One line for each of the two colliders.
    EXPECT_EQ(log.Count("no collision layer \"Range\""), 2);
}

}  // namespace
