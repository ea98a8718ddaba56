// Cameras, particle systems, trails and UI animations as scene components,
// headless: their timings hold without a screen.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/SceneBuilder.h"

#include "engine/core/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/render/UiVertex.h"
#include "engine/render/components/MeshGroup.h"
#include "engine/render/components/MeshLibrary.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/RenderComponents.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/render/components/TrailRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "support/EngineFixture.h"
#include "support/SeededPick.h"
#include "support/WebSkip.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    float last = 0;
    int calls = 0;
    void Ping(float v) {
        last = v;
        ++calls;
    }
    static void DeclareFields(FieldTable<Counter>& f) { f.Method("Ping", &Counter::Ping); }
};

class RenderComponentsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderComponents();
        RegisterUiComponents();
        ComponentRegistry::Instance().Register<Counter>("Counter");
        Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        Screen::SetSize(1920, 1080);
        EngineFixture::TearDown();
    }
};

// A program that ends with a scene still loaded: its objects (a camera
// among them) must not leave registries already destroyed by then
// (AddressSanitizer, in tools/test-asan, tells).
TEST_F(RenderComponentsTest, ProgramEndingWithACameraStillInItsSceneExitsCleanly) {
#if GTEST_HAS_DEATH_TEST
    WriteScene("S", R"(<Object name="Cam" tag="MainCamera"><Camera/></Object>)");
    EXPECT_EXIT(
        {
            LoadScene("S");
            Frames(1);
            std::exit(Camera::main() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
#else
    BROADSIDE_SKIP_ON_WEB("a child process");
#endif
}

TEST_F(RenderComponentsTest, MainCameraConvertsWithABottomLeftOrigin) {
    WriteScene("S", R"(<Object name="Cam" tag="MainCamera" position="0 20 -20" rotation="45 0 0"><Camera fieldOfView="50"/></Object>
<Object name="Other"><Camera/></Object>)");
    Scene& scene = LoadScene("S");
    Camera* cam = Camera::main();
    ASSERT_EQ(cam, scene.Find("Cam")->GetComponent<Camera>());
    Vec3 s = cam->WorldToScreenPoint({0, 0, 0});  // straight ahead: the middle
    EXPECT_NEAR(s.x, 640, 0.5);
    EXPECT_NEAR(s.y, 360, 0.5);
    EXPECT_NEAR(s.z, std::sqrt(800.0f), 1e-3);
    Vec3 above = cam->WorldToScreenPoint({0, 0, 5});  // further away: higher up the screen
    EXPECT_GT(above.y, s.y);
    Vec3 back = cam->ScreenToWorldPoint(above);
    EXPECT_NEAR(back.z, 5, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(RenderComponentsTest, MaterialInstancesAreSeparatePerRenderer) {
    WriteScene("S", R"(<Object name="A"><MeshRenderer mesh="Box" color="1 0 0 1"/></Object>
<Object name="B"><MeshRenderer mesh="Box" color="1 0 0 1"/></Object>)");
    Scene& scene = LoadScene("S");
    auto* a = scene.Find("A")->GetComponent<MeshRenderer>();
    auto* b = scene.Find("B")->GetComponent<MeshRenderer>();
    // The tint starts white over the surface colour; dimming one ship
    // dims only that ship.
    EXPECT_EQ(b->CurrentColor(), (Color{1, 1, 1, 1}));
    a->SetColor({0.3f, 0.3f, 0.3f, 1});
    EXPECT_EQ(a->CurrentColor(), (Color{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(b->CurrentColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(a->SurfaceColor(), (Color{1, 0, 0, 1}));
}

// Two ships of one kind: a hull and a gun each, with an effect and a nested
// group (a wreck) that are not theirs to merge.
constexpr const char* kTwoShips = R"(<Object name="A" position="10 0 0" rotation="0 90 0"><MeshGroup/>
  <Object name="Hull"><MeshRenderer mesh="Box size=4,1,10" color="1 0 0 1"/></Object>
  <Object name="Gun" position="0 1 3"><MeshRenderer mesh="Cylinder radius=0.5 height=1" color="0 0 1 1"/></Object>
  <Object name="Water"><MeshRenderer mesh="SeaTile size=4 cells=1" shader="Sea"/></Object>
  <Object name="Wreck"><MeshGroup/><Object name="Hull"><MeshRenderer mesh="Box size=4,1,10"/></Object></Object>
</Object>
<Object name="B" position="-10 0 5"><MeshGroup/>
  <Object name="Hull"><MeshRenderer mesh="Box size=4,1,10" color="1 0 0 1"/></Object>
  <Object name="Gun" position="0 1 3"><MeshRenderer mesh="Cylinder radius=0.5 height=1" color="0 0 1 1"/></Object>
  <Object name="Water"><MeshRenderer mesh="SeaTile size=4 cells=1" shader="Sea"/></Object>
  <Object name="Wreck"><MeshGroup/><Object name="Hull"><MeshRenderer mesh="Box size=4,1,10"/></Object></Object>
</Object>)";

TEST_F(RenderComponentsTest, MeshGroupMergesItsLitPartsInItsOwnFrame) {
    WriteScene("S", kTwoShips);
    Scene& scene = LoadScene("S");
    auto* a = scene.Find("A")->GetComponent<MeshGroup>();
    auto* b = scene.Find("B")->GetComponent<MeshGroup>();
    ASSERT_EQ(a->Parts().size(), 2u) << "the sea keeps its own shader; the wreck is its own group's";
    EXPECT_EQ(a->Parts()[0].renderer, scene.Find("A/Hull")->GetComponent<MeshRenderer>());
    EXPECT_EQ(scene.Find("A/Wreck")->GetComponent<MeshGroup>()->Parts().size(), 1u);
    EXPECT_EQ(a->Key(), b->Key()) << "copies placed anywhere share one merged mesh";
    EXPECT_NE(a->Key(), scene.Find("A/Wreck")->GetComponent<MeshGroup>()->Key());

    Mesh merged;
    ASSERT_TRUE(a->Build(merged));
    Mesh hull;
    Mesh gun;
    ASSERT_TRUE(MeshLibrary::Build("Box size=4,1,10", hull));
    ASSERT_TRUE(MeshLibrary::Build("Cylinder radius=0.5 height=1", gun));
    ASSERT_EQ(merged.TriangleCount(), hull.TriangleCount() + gun.TriangleCount());
    // The gun sits where it does on the ship, whatever the ship's own pose,
    // and each part's colour is in its vertices, which take a tint whole.
    EXPECT_NEAR(merged.BoundsMax().y, 2.0f, 1e-4f);
    EXPECT_NEAR(merged.BoundsMax().z, 5.0f, 1e-4f);
    const MeshVertex& hullVertex = merged.Vertices().front();
    const MeshVertex& gunVertex = merged.Vertices().back();
    EXPECT_EQ(hullVertex.rgba, PackRgba(255, 0, 0, 255));
    EXPECT_EQ(gunVertex.rgba, PackRgba(0, 0, 255, 255));
    EXPECT_NEAR(gunVertex.position.z, 3.0f, 0.51f);
}

TEST_F(RenderComponentsTest, MeshGroupDrawsAsOneOnlyWhileItsPartsAreAlike) {
    WriteScene("S", kTwoShips);
    Scene& scene = LoadScene("S");
    auto* group = scene.Find("A")->GetComponent<MeshGroup>();
    auto* hull = scene.Find("A/Hull")->GetComponent<MeshRenderer>();
    auto* gun = scene.Find("A/Gun")->GetComponent<MeshRenderer>();
    group->meshHandle = 1;  // as the scene renderer leaves it once the merged mesh is uploaded
    struct Case {
        const char* what;
        void (*change)(MeshRenderer& hull, MeshRenderer& gun);
        bool asOne;
    };
    const Case cases[] = {
        {"as made", [](MeshRenderer&, MeshRenderer&) {}, true},
        {"a wreck's even charring", [](MeshRenderer& h, MeshRenderer& g) { h.SetColor({0.4f, 0.3f, 0.3f, 1}); g.SetColor({0.4f, 0.3f, 0.3f, 1}); }, true},
        {"one part tinted apart", [](MeshRenderer& h, MeshRenderer&) { h.SetColor({0.5f, 0.5f, 0.5f, 1}); }, false},
        {"a gun switched off", [](MeshRenderer&, MeshRenderer& g) { g.SetEnabled(false); }, false},
        {"the hull's object hidden", [](MeshRenderer& h, MeshRenderer&) { h.GetSceneObject().SetActive(false); }, false},
        {"shown over the UI", [](MeshRenderer& h, MeshRenderer& g) { h.overUi = g.overUi = true; }, false},
    };
    for (const Case& k : cases) {
        hull->SetColor({1, 1, 1, 1});
        gun->SetColor({1, 1, 1, 1});
        gun->SetEnabled(true);
        hull->GetSceneObject().SetActive(true);
        hull->overUi = gun->overUi = false;
        k.change(*hull, *gun);
        EXPECT_EQ(group->DrawableAs() != nullptr, k.asOne) << k.what;
    }
    group->meshHandle = 0;  // a merged mesh that could not be built
    EXPECT_EQ(group->DrawableAs(), nullptr);
}

TEST_F(RenderComponentsTest, MeshGroupLetsItsPartsGoWhenOneIsDestroyed) {
    WriteScene("S", kTwoShips);
    Scene& scene = LoadScene("S");
    auto* group = scene.Find("B")->GetComponent<MeshGroup>();
    auto* hull = scene.Find("B/Hull")->GetComponent<MeshRenderer>();
    group->meshHandle = 1;
    scene.Destroy(scene.Find("B/Gun"));
    Frames(1);
    EXPECT_EQ(group->DrawableAs(), nullptr);
    EXPECT_TRUE(group->Parts().empty());
    EXPECT_EQ(hull->Group(), nullptr) << "the hull draws on its own again";
    scene.Destroy(scene.Find("B"));
    Frames(1);
}

TEST_F(RenderComponentsTest, ParticleSystemPlaysForItsDuration) {
    WriteScene("S", R"(<Object name="Fx"><ParticleSystem duration="0.5" bursts="0:10" lifetime="0.2 0.2"/></Object>)");
    Scene& scene = LoadScene("S");
    auto* fx = scene.Find("Fx")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(fx->isPlaying());
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    Frames(20);  // 0.4 s
    EXPECT_TRUE(fx->isPlaying());
    Frames(20);  // well past the duration and the last particle's life
    EXPECT_FALSE(fx->isPlaying());
    fx->Play();
    scene.Find("Fx")->SetActive(false);
    EXPECT_FALSE(fx->isPlaying());
    // One that plays on waking plays again each time it is switched on.
    fx->playOnAwake = true;
    scene.Find("Fx", true)->SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(RenderComponentsTest, ParticlesFlyAlongTheirObjectsTurnedDirection) {
    WriteScene("S", R"(<Object name="Gun" rotation="0 90 0"><ParticleSystem duration="0.2" bursts="0:20" lifetime="1 1" speed="10 10" direction="0 0 1" coneDegrees="0"/></Object>)");
    Scene& scene = LoadScene("S");
    auto* fx = scene.Find("Gun")->GetComponent<ParticleSystem>();
    fx->Play();
    Frames(5);
    ASSERT_GT(fx->Emitter().LiveCount(), 0u);
    for (const Particle& p : fx->Emitter().Particles()) {
        // The gun faces +x (yaw 90): its flash flies along +x, not +z.
        EXPECT_GT(p.velocity.x, 9.0f);
        EXPECT_NEAR(p.velocity.z, 0.0f, 1e-3f);
    }
}

TEST_F(RenderComponentsTest, TrailStartsAfreshWhenSwitchedOn) {
    WriteScene("S", R"(<Object name="Shell"><TrailRenderer time="1" minVertexDistance="0.1"/></Object>)");
    Scene& scene = LoadScene("S");
    SceneObject* shell = scene.Find("Shell");
    auto* trail = shell->GetComponent<TrailRenderer>();
    for (int i = 0; i < 10; ++i) {
        shell->GetTransform().SetPosition({0, 0, static_cast<float>(i)});
        Frames(1);
    }
    EXPECT_GT(trail->GetTrail().Points().size(), 5u);
    trail->SetEnabled(false);
    shell->GetTransform().SetPosition({100, 0, 0});
    trail->SetEnabled(true);
    Frames(1);
    for (const TrailPoint& p : trail->GetTrail().Points()) EXPECT_NEAR(p.position.x, 100, 1e-3);
}

// The frame steps only the live effects; an effect missing from the live
// list would freeze, one left in it after being destroyed would be stepped
// freed. Pooled effects are played, stopped, switched off and on, disabled
// and destroyed at random, with clones made on the way, and after every
// change and every frame each effect that still has something to step must
// be in the list, once, and nothing else.
TEST_F(RenderComponentsTest, LiveEffectListsStayExactThroughAPooledBattle) {
    WriteTemplate("Fx/Hit", R"(<Template><Object name="Hit">
  <ParticleSystem duration="0.3" rate="40" bursts="0:5" lifetime="0.1 0.4"/>
  <TrailRenderer time="0.2" minVertexDistance="0.05"/>
  <Object name="Smoke"><ParticleSystem duration="1" looping="true" playOnAwake="true" rate="20" lifetime="0.2 0.3"/></Object>
</Object></Template>)");
    WriteScene("S", R"(<Object name="Root"/>)");
    Scene& scene = LoadScene("S");
    const RenderWorld& world = scene.System<RenderWorld>();
    Transform* root = &scene.Find("Root")->GetTransform();
    std::vector<Ref<SceneObject>> pool;
    for (int i = 0; i < 6; ++i) pool.push_back(SceneBuilder::Instantiate("Fx/Hit", root));

    auto check = [&](const char* when, int step) {
        for (ParticleSystem* p : world.Particles()) {
            const auto n = std::count(world.LiveParticles().begin(), world.LiveParticles().end(), p);
            EXPECT_LE(n, 1) << when << " step " << step;
            if (p->Emitter().IsAlive()) {
                EXPECT_EQ(n, 1) << when << " step " << step << ": a playing system is not stepped";
            }
        }
        for (ParticleSystem* p : world.LiveParticles()) {
            EXPECT_EQ(std::count(world.Particles().begin(), world.Particles().end(), p), 1) << when << " step " << step;
        }
        for (TrailRenderer* t : world.Trails()) {
            const bool due = t->IsActiveAndEnabled() || !t->GetTrail().Points().empty();
            const auto n = std::count(world.LiveTrails().begin(), world.LiveTrails().end(), t);
            EXPECT_LE(n, 1) << when << " step " << step;
            if (due) {
                EXPECT_EQ(n, 1) << when << " step " << step << ": a trail that is on or fading is not stepped";
            }
        }
        for (TrailRenderer* t : world.LiveTrails()) {
            EXPECT_EQ(std::count(world.Trails().begin(), world.Trails().end(), t), 1) << when << " step " << step;
        }
    };

    testing_support::SeededPick next{12345u};
    int played = 0, destroyed = 0;
    for (int step = 0; step < 600; ++step) {
        SceneObject* o = pool[next(static_cast<std::uint32_t>(pool.size()))].Get();
        if (o) {
            auto* fx = o->GetComponent<ParticleSystem>();
            switch (next(8)) {
                case 0:
                case 1: fx->Play(); ++played; break;
                case 2: fx->Stop(); break;
                case 3: o->SetActive(!o->ActiveSelf()); break;
                case 4: o->GetComponent<TrailRenderer>()->SetEnabled(!o->GetComponent<TrailRenderer>()->Enabled()); break;
                case 5: fx->SetEnabled(!fx->Enabled()); break;
                case 6:
                    if (next(4) == 0) {
                        // Played on its way out: it is freed while it plays.
                        scene.Destroy(o);
                        fx->Play();
                        ++destroyed;
                    }
                    break;
                default: o->FindChild("Smoke")->SetActive(!o->FindChild("Smoke")->ActiveSelf()); break;
            }
            if (o->ActiveSelf()) o->GetTransform().Translate({0.2f, 0, 0});
        }
        if (next(20) == 0) pool.push_back(SceneBuilder::Instantiate("Fx/Hit", root));
        check("after a change", step);
        Frames(1);
        check("after a frame", step);
    }
    EXPECT_GT(played, 100);
    EXPECT_GT(destroyed, 5);
    // Left alone, everything winds down and leaves the lists, but the
    // looping smoke of the objects still on.
    for (auto& o : pool) {
        if (o) o->GetComponent<TrailRenderer>()->SetEnabled(false);
    }
    Frames(100);
    check("at rest", 600);
    for (ParticleSystem* p : world.LiveParticles()) EXPECT_EQ(p->GetSceneObject().Name(), "Smoke");
    EXPECT_TRUE(world.LiveTrails().empty());
}

TEST_F(RenderComponentsTest, AnimatorMovesFadesAndCallsItsEvents) {
    WriteScene("S", R"X(<Object name="Canvas"><Canvas/>
  <Object name="Label"><RectTransform anchoredPosition="10 0"/><Text text="+5"/><Counter/>
    <Animator length="1" animateMove="true" moveTo="0 100" animateFade="true" fade="1 0" events="0.5:Counter.Ping(3)"/>
  </Object>
</Object>)X");
    Scene& scene = LoadScene("S");
    SceneObject* label = scene.Find("Canvas/Label");
    auto* anim = label->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(anim->GetCurrentStateLength(), 1);
    Frames(1);  // Start
    Frames(25);  // 0.5 s of animation
    auto* rt = label->GetComponent<RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition.y, 50, 3);
    EXPECT_NEAR(rt->anchoredPosition.x, 10, 1e-4);
    EXPECT_NEAR(label->GetComponent<Text>()->color.a, 0.5f, 0.05f);
    EXPECT_EQ(label->GetComponent<Counter>()->calls, 1);
    EXPECT_FLOAT_EQ(label->GetComponent<Counter>()->last, 3);
    Frames(40);
    EXPECT_TRUE(anim->IsFinished());
    EXPECT_NEAR(label->GetComponent<Text>()->color.a, 0, 1e-4);
    // Switched off and on, it plays again from the start.
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_NEAR(rt->anchoredPosition.y, 0, 1e-4);
    EXPECT_EQ(label->GetComponent<Counter>()->calls, 1);
}

// A fade scales each graphic's own alpha: a glow ring's clear fill stays
// clear at the fade's peak, and a replay starts from the alphas it was made with.
TEST_F(RenderComponentsTest, AnimatorFadeKeepsEachGraphicsOwnAlpha) {
    WriteScene("S", R"X(<Object name="Canvas"><Canvas/>
  <Object name="Glow"><RectTransform/><Image color="1 1 1 0"/>
    <Animator length="1" loop="true" animateFade="true" fade="1 0.5"/>
    <Object name="Tag"><RectTransform/><Image color="1 0.8 0.3 0.8"/></Object>
  </Object>
</Object>)X");
    Scene& scene = LoadScene("S");
    SceneObject* glow = scene.Find("Canvas/Glow");
    auto alpha = [&](const char* path) { return scene.Find(path)->GetComponent<Image>()->color.a; };
    Frames(1);
    EXPECT_FLOAT_EQ(alpha("Canvas/Glow"), 0) << "the clear fill never turns white";
    EXPECT_NEAR(alpha("Canvas/Glow/Tag"), 0.8f, 0.03f);
    Frames(25);
    EXPECT_FLOAT_EQ(alpha("Canvas/Glow"), 0);
    EXPECT_NEAR(alpha("Canvas/Glow/Tag"), 0.8f * 0.75f, 0.03f);
    glow->SetActive(false);
    glow->SetActive(true);
    EXPECT_NEAR(alpha("Canvas/Glow/Tag"), 0.8f, 1e-4);
    EXPECT_FLOAT_EQ(alpha("Canvas/Glow"), 0);
}

}  // namespace
