// Templates and scenes as data: derivation, overrides, references, and
// what a broken file does.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneBuilder.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Writes templates and scenes as markup text, loads them, and checks the objects, field values and
// log lines that come out. Gun and Aim are small components whose field tables tie attribute names
// to members, so the loader can fill numbers, text and references. The fixture registers both and
// writes a base template and one derived from it before each test. A test then loads a scene first
// and clones templates afterwards, comparing references by the object they resolve to. The later
// tests feed in broken, looping or far too deep files and expect a log line instead of a crash.
class Gun : public Behaviour {
public:
    int damage = 1;
    float reload = 1;
    Vec3 offset{0, 0, 0};
    std::string sound;
    Ref<SceneObject> muzzle;
    // The strings are the attribute names in the markup, and log lines use them too, as in
    // "Gun.damage". An attribute that is not in this table is reported and skipped.
    static void DeclareFields(FieldTable<Gun>& f) {
        f.Field("damage", &Gun::damage).Field("reload", &Gun::reload).Field("offset", &Gun::offset);
        f.Field("sound", &Gun::sound).Field("muzzle", &Gun::muzzle);
    }
};

class Aim : public Behaviour {
public:
    // The path in the markup names an object, but the reference resolves to the Gun on that
    // object.
    Ref<Gun> gun;
    // Paths are separated by semicolons and keep their order: "Ship/Turret;Ship/Turret/Muzzle"
    // gives two entries, the muzzle at index 1.
    std::vector<Ref<SceneObject>> targets;
    static void DeclareFields(FieldTable<Aim>& f) { f.Field("gun", &Aim::gun).Field("targets", &Aim::targets); }
};

class TemplateTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The registered string is the element name in the markup, so this has to run before a
        // file using <Gun> or <Aim> is loaded.
        ComponentRegistry::Instance().Register<Gun>("Gun");
        ComponentRegistry::Instance().Register<Aim>("Aim");
        // The muzzle path is written before the Turret it names, so references can only be
        // resolved once the whole tree stands.
        WriteTemplate("Ships/Base", R"(<Template>
  <Object tag="Enemy">
    <Gun damage="5" reload="2" sound="boom" muzzle="Turret/Muzzle"/>
    <Object name="Turret" position="0 1 2"><Object name="Muzzle"/></Object>
    <Object name="Spray"/>
  </Object>
</Template>)");
        // Entries directly under a derived template apply to the root object it inherits: <Gun>
        // edits the Gun already there. Modify reaches a child by path and can also give it a new
        // component, here the Aim on Turret.
        WriteTemplate("Ships/Heavy", R"(<Template base="Ships/Base">
  <Gun damage="9"/>
  <Modify path="Turret" position="0 2 0"><Aim gun="."/></Modify>
  <Remove path="Spray"/>
  <Object name="Armour"/>
</Template>)");
    }
};

TEST_F(TemplateTest, DerivedTemplateOverridesAndKeepsTheRest) {
    WriteScene("S", "<Object name=\"Root\"/>\n");
    LoadScene("S");
    SceneObject* heavy = SceneBuilder::Instantiate("Ships/Heavy");
    ASSERT_NE(heavy, nullptr);
    // The base's root object has no name of its own, so the clone is named after the last part of
    // the template path.
    EXPECT_EQ(heavy->Name(), "Heavy(Clone)");
    EXPECT_EQ(heavy->Tag(), "Enemy");
    Gun* gun = heavy->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->damage, 9);
    // Only damage is restated in the derived template (5 becomes 9); reload and sound come through
    // from the base.
    EXPECT_FLOAT_EQ(gun->reload, 2);
    EXPECT_EQ(gun->sound, "boom");
    EXPECT_EQ(gun->muzzle.Get(), heavy->FindChild("Turret/Muzzle"));
    // An override replaces the whole vector: the base's 0 1 2 becomes 0 2 0, not a sum.
    EXPECT_EQ(heavy->FindChild("Turret")->GetTransform().LocalPosition(), Vec3(0, 2, 0));
    EXPECT_EQ(heavy->FindChild("Spray"), nullptr);
    EXPECT_NE(heavy->FindChild("Armour"), nullptr);
    // "." in a template is its root, wherever the referring component sits.
    EXPECT_EQ(heavy->FindChild("Turret")->GetComponent<Aim>()->gun.Get(), gun);
    // The base itself is untouched by its derivative.
    SceneObject* base = SceneBuilder::Instantiate("Ships/Base");
    EXPECT_EQ(base->GetComponent<Gun>()->damage, 5);
    EXPECT_NE(base->FindChild("Spray"), nullptr);
    // Two clones are separate objects with their own references.
    SceneObject* heavy2 = SceneBuilder::Instantiate("Ships/Heavy");
    // Would fail if the path were resolved once and the result shared, because the muzzle would
    // then belong to the first clone.
    EXPECT_EQ(heavy2->GetComponent<Gun>()->muzzle.Get(), heavy2->FindChild("Turret/Muzzle"));
}

TEST_F(TemplateTest, SceneInstancesTakeOverridesAndSceneReferences) {
    WriteScene("S", R"(<Instance template="Ships/Base" name="Ship" position="3 0 4">
  <Gun damage="7"/>
</Instance>
<Object name="Ui"><Aim gun="Ship" targets="Ship/Turret;Ship/Turret/Muzzle"/></Object>
)");
    Scene& scene = LoadScene("S");
    SceneObject* ship = scene.Find("Ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->GetTransform().Position(), Vec3(3, 0, 4));
    EXPECT_EQ(ship->GetComponent<Gun>()->damage, 7);
    // A reference written in the template stays relative to the instance.
    EXPECT_EQ(ship->GetComponent<Gun>()->muzzle.Get(), scene.Find("Ship/Turret/Muzzle"));
    Aim* aim = scene.Find("Ui")->GetComponent<Aim>();
    // A path written in a scene starts at the scene's roots, so "Ship" is found although Ui is a
    // separate root.
    EXPECT_EQ(aim->gun.Get(), ship->GetComponent<Gun>());
    ASSERT_EQ(aim->targets.size(), 2u);
    EXPECT_EQ(aim->targets[1].Get(), scene.Find("Ship/Turret/Muzzle"));
}

TEST_F(TemplateTest, BrokenEntriesAreLoggedWithFileAndLineAndTheRestLoads) {
    WriteScene("S", R"(<Object name="A">
  <NoSuchThing/>
  <Gun damage="lots" reload="3" colour="red" muzzle="Nowhere/At/All"/>
</Object>
<Instance template="Ships/Missing"/>
<Object name="B"/>
)");
    Scene& scene = LoadScene("S");
    ASSERT_NE(scene.Find("A"), nullptr);
    ASSERT_NE(scene.Find("B"), nullptr);
    Gun* gun = scene.Find("A")->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    // A value that cannot be read leaves the member's initial value, and the attributes after it
    // are still applied, so reload becomes 3.
    EXPECT_EQ(gun->damage, 1);
    EXPECT_FLOAT_EQ(gun->reload, 3);
    EXPECT_FALSE(gun->muzzle);
    // The written scene file has one line ahead of the text given here: NoSuchThing is on the
    // second line of the text and is reported at 3, the Gun at 4 and the Instance at 6.
    EXPECT_TRUE(log.Contains("Scenes/S:3: unknown component 'NoSuchThing'"));
    EXPECT_TRUE(log.Contains("Scenes/S:4: bad value 'lots' for Gun.damage"));
    EXPECT_TRUE(log.Contains("Scenes/S:4: Gun has no field 'colour'"));
    EXPECT_TRUE(log.Contains("Scenes/S:4: dangling reference 'Nowhere/At/All'"));
    EXPECT_TRUE(log.Contains("Scenes/S:6: missing template 'Ships/Missing'"));
}

TEST_F(TemplateTest, ReferencesReachObjectsThatStartSwitchedOff) {
    WriteTemplate("Ui/Stick", R"(<Template><Object><Aim targets="Base;Base/Knob"/>
  <Object name="Base" active="false"><Object name="Knob"/></Object></Object></Template>)");
    // Ui comes before the Ship it refers to, and Ship is switched off, so this covers a forward
    // reference and an inactive target together.
    WriteScene("S", R"(<Instance template="Ui/Stick" name="Stick"/>
<Object name="Ui"><Aim gun="Ship" targets="Stick/Base;Stick/Base/Knob"/></Object>
<Instance template="Ships/Base" name="Ship" active="false"/>
)");
    Scene& scene = LoadScene("S");
    Aim* inTemplate = scene.Find("Stick")->GetComponent<Aim>();
    ASSERT_EQ(inTemplate->targets.size(), 2u);
    // Knob is not switched off itself, only through its parent Base.
    EXPECT_TRUE(inTemplate->targets[1]);
    Aim* inScene = scene.Find("Ui")->GetComponent<Aim>();
    EXPECT_TRUE(inScene->gun);
    EXPECT_TRUE(inScene->targets[0]);
    EXPECT_FALSE(log.Contains("dangling"));
    SceneObject* clone = SceneBuilder::Instantiate("Ui/Stick");
    EXPECT_TRUE(clone->GetComponent<Aim>()->targets[0]);
    // The log keeps growing through the test, so this second look covers the clone as well as the
    // scene load.
    EXPECT_FALSE(log.Contains("dangling"));
}

TEST_F(TemplateTest, UnparsableOrMissingTemplateClonesNothing) {
    WriteScene("S", "");
    LoadScene("S");
    // The inner Object is never closed, so the file does not parse and no partial clone may come
    // out.
    WriteTemplate("Bad", "<Template><Object name=\"x\"></Template>");
    EXPECT_EQ(SceneBuilder::Instantiate("Bad"), nullptr);
    EXPECT_EQ(SceneBuilder::Instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Bad:1:"));
    EXPECT_TRUE(log.Contains("resource not found: Nope"));
    // A template that is its own base would be followed without end if the loop were not noticed.
    WriteTemplate("Loop", "<Template base=\"Loop\"/>");
    EXPECT_EQ(SceneBuilder::Instantiate("Loop"), nullptr);
    EXPECT_TRUE(log.Contains("contains itself"));
}

// Scenes and templates nest about ten levels; one nested thousands deep is
// refused whole with a line (the reader recurses once a level and would
// overflow the stack), and one a hundred deep still loads.
TEST_F(TemplateTest, NestingPastAHundredLevelsIsRefusedWholeWithoutOverflowingTheStack) {
    // Wraps inner in depth objects, all named n: a depth of 2 gives two opening tags, inner, then
    // two closing tags.
    auto nested = [](int depth, const std::string& inner) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<Object name=\"n\">";
        text += inner;
        for (int i = 0; i < depth; ++i) text += "</Object>";
        return text;
    };
    WriteScene("Deep", nested(20000, "<Gun/>") + "\n");
    SceneManager::LoadSceneImmediately("Deep");
    EXPECT_NE(SceneManager::ActiveSceneName(), "Deep");
    EXPECT_TRUE(log.Contains("Scenes/Deep: elements nested more than 100 deep; not read"));

    WriteTemplate("Ships/Deep", "<Template>" + nested(20000, "") + "</Template>");
    WriteScene("S", "<Object name=\"Root\"/>\n<Instance template=\"Ships/Deep\"/>\n");
    Scene& scene = LoadScene("S");
    // Only Root is there: the refused template adds no object, yet the scene around it loads.
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(SceneBuilder::Instantiate("Ships/Deep"), nullptr);
    EXPECT_TRUE(log.Contains("Ships/Deep: elements nested more than 100 deep; not read"));

    // 99 objects with the Gun inside make 100 nested elements in this text, which must still be
    // accepted.
    WriteScene("Hundred", nested(99, "<Gun damage=\"4\"/>") + "\n");
    Scene& hundred = LoadScene("Hundred");
    std::string path = "n";
    // Starting from one "n", 98 more give the 99 names that lead to the innermost object.
    for (int i = 1; i < 99; ++i) path += "/n";
    ASSERT_NE(hundred.Find(path), nullptr);
    EXPECT_EQ(hundred.Find(path)->GetComponent<Gun>()->damage, 4);
}

}  // namespace
