// One rendered frame of a scene.
#include "engine/render/components/SceneRenderer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Gizmos.h"
#include "engine/render/components/MeshGroup.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/render/components/TrailRenderer.h"

namespace engine {
namespace {

// A material that is only a colour draws with the shared one of its
// shader, the colour going per instance, so like meshes batch together.
bool OnlyColour(const Material& m) {
    const auto& props = m.Properties();
    return props.empty() || (props.size() == 1 && props[0].name == Material::kColour);
}

// A lit, opaque material that is only a colour draws with the shared one,
// its colour going per instance, so like meshes batch however each is
// tinted (a dimmed ship in the shop, a charring wreck, a flashing hull).
bool OnlyTint(const Material& m) { return OnlyColour(m) && m.Blend() == BlendMode::Opaque && m.ShaderName() == "Lit"; }

const Material& Shared() {
    static const Material kShared("Lit");
    return kShared;
}

std::uint32_t Pack(const Color& c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return PackRgba(b(c.r), b(c.g), b(c.b), b(c.a));
}

// A line two pixels wide between screen points.
void LineQuad(std::vector<UiVertex>& out, glm::vec2 a, glm::vec2 b, std::uint32_t rgba) {
    glm::vec2 d = b - a;
    float len = glm::length(d);
    if (len < 1e-3f) return;
    glm::vec2 n = glm::vec2(-d.y, d.x) / len;
    glm::vec2 p[4] = {a + n, a - n, b - n, b + n};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({p[i].x, p[i].y, 0, 0, rgba});
}

}  // namespace

void SceneRenderer::Draw(Scene& scene, int width, int height, float time) {
    Camera* cam = Camera::main();
    // Canvases behind the world first, in a pass of their own.
    if (drawUi) {
        renderer_.SetClearColour(true);
        renderer_.BeginFrame(width, height, time);
        if (cam) {
            SceneLighting sky;
            sky.fogColour = {cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b};
            renderer_.SetLighting(sky);
        }
        drawUi(renderer_, true);
        renderer_.EndFrame();
        renderer_.SetClearColour(false);
    }
    renderer_.BeginFrame(width, height, time);
    RenderWorld* world = scene.FindSystem<RenderWorld>();
    if (cam && world) {
        PerspectiveCamera view = cam->Projection();
        view.SetViewport(width, height);
        renderer_.SetCamera(view);
        SceneLighting lighting;
        lighting.fogColour = {cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b};
        lighting.fogStart = cam->fogStart;
        lighting.fogEnd = cam->fogEnd;
        renderer_.SetLighting(lighting);

        SeaFoam foam;
        Vec3 camPos = view.Position();
        for (MeshRenderer* r : world->Meshes()) {
            if (!r->IsActiveAndEnabled() || r->mesh.rfind("Island", 0) != 0) continue;
            Vec3 p = r->GetTransform().Position();
            Vec3 s = r->GetTransform().LossyScale();
            foam.AddIsland({p.x, p.z, MeshLibrary::Number(r->mesh, "radius", 8) * std::max(s.x, s.z)});
        }
        // Wakes: the flat trails nearest the camera, a few points each.
        for (TrailRenderer* t : world->Trails()) {
            if (!t->flat) continue;
            const Trail& trail = t->GetTrail();
            const auto& points = trail.Points();
            if (points.empty() || glm::distance(points.back().position, camPos) > 160) continue;
            for (std::size_t i = points.size(); i-- > 0;) {
                if ((points.size() - 1 - i) % 4 != 0) continue;
                const TrailPoint& pt = points[i];
                float life = t->time > 0 ? 1.0f - trail.AgeOf(pt) / t->time : 0.0f;
                if (life <= 0 || !foam.AddWake({pt.position.x, pt.position.z, 1.2f + 2.0f * (1 - life), life})) break;
            }
        }
        renderer_.SetSeaFoam(foam);

        for (MeshGroup* g : world->Groups()) {
            g->drawnAsOne = false;
            if (!g->IsActiveAndEnabled()) continue;
            if (g->meshHandle < 0) g->meshHandle = static_cast<int>(meshes_.Get(renderer_, *g));
            const Material* material = g->DrawableAs();
            if (!material) continue;
            // The parts' own colours are in the merged mesh's vertices, which
            // take a tint whole: a tint of the group's material goes per
            // instance, so ships flashing at their own pace share one draw.
            const Mat4 model = g->GetTransform().LocalToWorld();
            if (OnlyTint(*material)) {
                renderer_.DrawMesh(static_cast<MeshId>(g->meshHandle), Shared(), model, Vec4(1.0f), material->Colour());
            } else {
                renderer_.DrawMesh(static_cast<MeshId>(g->meshHandle), *material, model, Vec4(1.0f));
            }
            g->drawnAsOne = true;
        }
        for (MeshRenderer* r : world->Meshes()) {
            if (!r->IsActiveAndEnabled() || r->mesh.empty()) continue;
            if (r->Group() && r->Group()->drawnAsOne) continue;
            if (r->overUi) {
                overUi_.push_back(r);
                continue;
            }
            DrawOne(*r);
        }
        for (ParticleSystem* p : world->Particles()) {
            if (p->Emitter().IsAlive() && p->GetSceneObject().ActiveInHierarchy()) renderer_.DrawParticles(p->Emitter());
        }
        for (TrailRenderer* t : world->Trails()) {
            if (t->GetTrail().Points().size() >= 2 && t->GetSceneObject().ActiveInHierarchy()) renderer_.DrawTrail(t->GetTrail());
        }
    }
    if (cam && Gizmos::Enabled()) {
        PerspectiveCamera view = cam->Projection();
        view.SetViewport(width, height);
        const std::vector<UiVertex>& lines = BuildGizmoLines(scene, view);
        if (!lines.empty()) renderer_.DrawUi(lines, renderer_.WhiteTexture());
    }
    if (drawUi) drawUi(renderer_, false);
    renderer_.EndFrame();
    // Models over the UI, in a pass of their own on a fresh depth buffer.
    if (!overUi_.empty() && cam) {
        renderer_.SetClearColour(false);
        renderer_.BeginFrame(width, height, time);
        PerspectiveCamera view = cam->Projection();
        view.SetViewport(width, height);
        renderer_.SetCamera(view);
        SceneLighting lighting;
        lighting.fogColour = {cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b};
        lighting.fogStart = lighting.fogEnd = 1e9f;
        renderer_.SetLighting(lighting);
        for (MeshRenderer* r : overUi_) DrawOne(*r);
        renderer_.EndFrame();
    }
    overUi_.clear();
    renderer_.SetClearColour(true);
}

void SceneRenderer::DrawOne(MeshRenderer& r) {
    if (r.meshHandle < 0) r.meshHandle = static_cast<int>(meshes_.Get(renderer_, r.mesh));
    if (r.meshHandle == 0) return;
    const Material& own = r.GetMaterial();
    Mat4 model = r.GetTransform().LocalToWorld();
    Vec4 surface = r.SurfaceColor().ToVec4();
    // A material that is only a tint goes per instance: a wreck charring
    // or a hull flashing still batches with its kind.
    if (OnlyTint(own)) {
        renderer_.DrawMesh(static_cast<MeshId>(r.meshHandle), Shared(), model, surface, own.Colour());
    } else {
        renderer_.DrawMesh(static_cast<MeshId>(r.meshHandle), own, model, surface);
    }
}

const std::vector<UiVertex>& SceneRenderer::BuildGizmoLines(Scene& scene, const PerspectiveCamera& view) {
    gizmoVertices_.clear();
    if (!Gizmos::Enabled()) return gizmoVertices_;
    Gizmos::Clear();
    scene.DrawGizmos();
    const glm::vec3 eye = view.Position(), forward = view.Forward();
    // Lines crossing behind the camera are cut just in front of it.
    const float nearest = 0.05f;
    for (const Gizmos::Line& line : Gizmos::Lines()) {
        glm::vec3 a = line.from, b = line.to;
        float da = glm::dot(a - eye, forward), db = glm::dot(b - eye, forward);
        if (da < nearest && db < nearest) continue;
        if (da < nearest) a = glm::mix(a, b, (nearest - da) / (db - da));
        if (db < nearest) b = glm::mix(b, a, (nearest - db) / (da - db));
        glm::vec3 sa = view.WorldToScreen(a), sb = view.WorldToScreen(b);
        LineQuad(gizmoVertices_, {sa.x, sa.y}, {sb.x, sb.y}, Pack(line.color));
    }
    return gizmoVertices_;
}

}  // namespace engine
