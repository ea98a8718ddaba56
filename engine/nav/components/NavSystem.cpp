// Keeping the navigable sea and the scene in step.
#include "engine/nav/components/NavSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/components/NavComponents.h"

namespace engine {
namespace {

Vec2 XZ(const Vec3& v) { return {v.x, v.z}; }

// Farther than a ship sails in one frame: a placement, not a move.
constexpr float kLongestSail = 3.0f;

float YawDegrees(const Quat& q) {
    Vec3 f = q * math::Forward;
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

NavSystem::NavSystem(Scene&) {}

NavSystem::~NavSystem() = default;

void NavSystem::EnsureWorld() {
    if (world_) return;
    NavGridSettings settings;
    if (!tiles_.empty()) {
        settings.tileSize = tiles_.front()->tileSize;
        settings.cellSize = tiles_.front()->cellSize;
        settings.clearance = tiles_.front()->clearance;
    }
    world_ = std::make_unique<NavWorld>(settings);
    crowd_ = std::make_unique<NavCrowd>(*world_);
}

void NavSystem::Add(NavSeaTile* tile) {
    // Tiles come with the scene, before any agent makes the world; a tile
    // that arrives later is built on the next step.
    tiles_.push_back(tile);
}

void NavSystem::Remove(NavSeaTile* tile) { tiles_.erase(std::remove(tiles_.begin(), tiles_.end(), tile), tiles_.end()); }

NavAgentHandle NavSystem::AddAgent(NavMeshAgent* agent) {
    EnsureWorld();
    agents_.push_back(agent);
    const Transform& t = agent->GetTransform();
    NavAgentHandle h = crowd_->AddAgent(t.Position(), t.Rotation());
    if (NavAgent* a = crowd_->Agent(h)) {
        a->SetSpeed(agent->speed);
        a->SetAngularSpeed(agent->angularSpeed);
        a->SetStoppingDistance(agent->stoppingDistance);
        a->SetRadius(agent->radius);
        a->SetEnabled(agent->IsActiveAndEnabled());
    }
    return h;
}

void NavSystem::RemoveAgent(NavMeshAgent* agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
    if (crowd_) crowd_->RemoveAgent(agent->handle_);
}

bool NavSystem::IsOnNavMesh(const NavMeshAgent& agent) const {
    FollowTilesIfNeeded();
    return crowd_ && world_ && world_->IsOnNavMesh(agent.GetTransform().Position());
}

void NavSystem::BuildTile(NavSeaTile& tile) {
    Vec3 centre = tile.GetTransform().Position();
    Quat toLocal = glm::inverse(tile.GetTransform().Rotation());
    std::vector<NavLayoutId> layouts;
    for (const Ref<SceneObject>& layout : tile.layouts) {
        SceneObject* root = layout.Get();
        if (!root) continue;
        std::vector<IslandFootprint*> footprints;
        root->GetComponentsInChildren(footprints, true);
        std::vector<IslandShape> shapes;
        for (IslandFootprint* f : footprints) {
            const Transform& t = f->GetTransform();
            Vec3 local = toLocal * (t.Position() - centre);
            Vec3 s = t.LossyScale();
            if (f->shape == 1) {
                shapes.push_back(IslandShape::Box(XZ(local), f->halfExtents * Vec2(s.x, s.z), YawDegrees(toLocal * t.Rotation())));
            } else {
                shapes.push_back(IslandShape::Circle(XZ(local), f->radius * std::max(s.x, s.z)));
            }
        }
        layouts.push_back(world_->AddLayout(shapes));
    }
    if (layouts.empty()) Debug::Log("sea tile " + tile.GetSceneObject().Path() + " has no island layouts");
    tile.tile_ = world_->AddTile(XZ(centre), layouts, 0);
    tile.placed_ = XZ(centre);
    tile.shown_ = 0;
}

void NavSystem::FollowTiles() {
    EnsureWorld();
    for (NavSeaTile* tile : tiles_) {
        if (tile->tile_ < 0) BuildTile(*tile);
        // Asked before every query: the place is worked out again only when
        // the tile or a parent has moved since.
        const Transform& t = tile->GetTransform();
        const std::uint64_t version = t.WorldVersion();
        if (version != tile->placedVersion_) {
            Vec2 at = XZ(t.Position());
            if (at != tile->placed_) {
                world_->MoveTile(tile->tile_, at);
                tile->placed_ = at;
            }
            tile->placedVersion_ = version;
        }
        // The layout shown is the first active one.
        int shown = -1;
        for (std::size_t i = 0; i < tile->layouts.size(); ++i) {
            SceneObject* o = tile->layouts[i].Get();
            if (o && o->ActiveSelf()) {
                shown = static_cast<int>(i);
                break;
            }
        }
        if (shown >= 0 && shown != tile->shown_) {
            world_->ShowLayout(tile->tile_, shown);
            tile->shown_ = shown;
        }
    }
}

void NavSystem::FollowTilesIfNeeded() const { const_cast<NavSystem*>(this)->FollowTiles(); }

void NavSystem::OnAfterUpdate(float dt) {
    FollowTiles();
    for (NavMeshAgent* m : agents_) {
        NavAgent* a = crowd_->Agent(m->handle_);
        if (!a || !m->IsActiveAndEnabled()) continue;
        a->SetSpeed(m->speed);
        a->SetAngularSpeed(m->angularSpeed);
        a->SetStoppingDistance(m->stoppingDistance);
        // A pose set by the game since the last step (a spawn, a hand turn)
        // wins over the agent's own.
        Transform& t = m->GetTransform();
        Vec3 p = t.Position();
        if (std::abs(p.x - m->written_.x) > 1e-4f || std::abs(p.z - m->written_.z) > 1e-4f) {
            // A ship its owner sails by hand (the player's) cannot run up a
            // shore: a short move onto land is turned along the coast, or
            // refused where no way along it is open. A long jump is a
            // placement (a spawn) and is taken as it is, land or not.
            float moved = glm::distance(Vec2(p.x, p.z), Vec2(m->written_.x, m->written_.z));
            if (moved < kLongestSail && !world_->IsOnNavMesh(p) && world_->IsOnNavMesh(m->written_)) {
                const Vec2 from{m->written_.x, m->written_.z};
                const Vec2 to = world_->Raster().Slide(from, Vec2(p.x, p.z) - from);
                p = {to.x, p.y, to.y};
                t.SetPosition(p);
            }
            a->SetPosition(p);
        }
        if (math::Angle(t.Rotation(), m->writtenRotation_) > 1e-3f) a->SetRotation(t.Rotation());
    }
    crowd_->Step(dt);
    for (NavMeshAgent* m : agents_) {
        NavAgent* a = crowd_->Agent(m->handle_);
        if (!a || !m->IsActiveAndEnabled()) continue;
        Transform& t = m->GetTransform();
        Vec3 p = a->Position();
        t.SetPosition({p.x, 0, p.z});
        t.SetRotation(a->Rotation());
        m->written_ = {p.x, 0, p.z};
        m->writtenRotation_ = t.Rotation();
    }
}

}  // namespace engine
