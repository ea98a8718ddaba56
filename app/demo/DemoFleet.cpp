// Copies of a scene file's ships and shells.
#include "app/demo/DemoFleet.h"


#include "app/demo/DemoBehaviours.h"
#include "app/demo/DemoShell.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectDesc.h"
#include "engine/core/Random.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/storage/Resources.h"

namespace demo {
namespace {

// Fills a scene with ship and shell copies built from another scene file's descriptions. Start
// calls Spawn, which has ReadSource parse the file once, finds each wanted object with FindDesc
// and turns it into a template with ModelOf. Ships come first, because each shell needs two
// different ships to fly between. Ship copies are remembered across calls, so a later Spawn can
// also pick earlier ships that still exist. All scattering draws from one seeded generator, so the
// order of the draws decides the layout.
const engine::ObjectDesc* FindDesc(engine::SceneDesc& scene, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (engine::ObjectDesc& root : scene.roots) {
        if (root.name != rootName) continue;
        if (slash == std::string::npos) return &root;
        if (const engine::ObjectDesc* found = root.Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The root is copied, so forcing it active leaves the parsed scene as it was, and an object
// switched off in the file still gives active copies.
engine::TemplateDesc ModelOf(const engine::ObjectDesc& desc, const std::string& path) {
    engine::TemplateDesc model;
    model.path = path;
    model.name = desc.name;
    model.root = desc;
    model.root.active = true;
    return model;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares SceneDesc,
// and the unique_ptr needs the full type to delete it.
DemoFleet::DemoFleet() = default;
DemoFleet::~DemoFleet() = default;

void DemoFleet::Start() {
    if (shipCount > 0 || shellCount > 0) Spawn(shipCount, shellCount);
}

// The result of the first try is kept, failure included: later calls neither read nor log again,
// and changing `source` afterwards does not reload it.
bool DemoFleet::ReadSource() {
    if (sourceRead_) return desc_ != nullptr;
    sourceRead_ = true;
    std::optional<std::string> text = engine::Resources::LoadText(source);
    if (!text) {
        engine::Debug::Log("fleet " + GetSceneObject().Path() + ": no scene file '" + source + "' to copy ships from");
        return false;
    }
    desc_ = engine::TemplateLibrary::Instance().ParseScene(*text, source);
    return desc_ != nullptr;
}

// Returns what was really made, which is less than asked for when the source, a path or an
// instantiation fails.
DemoFleet::Made DemoFleet::Spawn(int shipCopies, int shellCopies) {
    Made made;
    if (!ReadSource()) return made;
    std::vector<engine::TemplateDesc> models;
    for (const std::string& path : ships) {
        if (const engine::ObjectDesc* d = FindDesc(*desc_, path)) {
            models.push_back(ModelOf(*d, source + ":" + path));
        } else {
            engine::Debug::Log("fleet " + GetSceneObject().Path() + ": no ship '" + path + "' in " + source);
        }
    }
    // Every call scatters its copies differently, and the same way every run.
    engine::RandomGenerator random(static_cast<std::uint64_t>(seed) * 7919u + spawns_++);
    const engine::Vec3 centre = GetTransform().Position();
    // Models are used in turn: with two of them, five copies take 0, 1, 0, 1, 0. The empty check
    // also keeps the modulo from dividing by zero.
    for (int i = 0; i < shipCopies && !models.empty(); ++i) {
        const engine::TemplateDesc& model = models[static_cast<std::size_t>(i) % models.size()];
        // One draw a statement, so every compiler scatters the fleet alike:
        // z before x, as the fleet has always been laid out.
        const float z = random.Range(-area, area);
        const float x = random.Range(-area, area);
        engine::Vec3 at = centre + engine::Vec3(x, 0, z);
        float heading = random.Range(0.0f, 360.0f);
        engine::SceneObject* copy = engine::SceneBuilder::Instantiate(model, at, engine::math::FromEuler({0, heading, 0}));
        if (!copy) break;
        // The heading doubles as the place on the circle, so copies don't all circle in step.
        if (auto* mover = copy->GetComponent<DemoMover>()) mover->startAngle = heading;
        copies_.emplace_back(copy);
        ++made.ships;
    }

    std::vector<engine::SceneObject*> afloat;
    for (const engine::Ref<engine::SceneObject>& ref : copies_) {
        if (engine::SceneObject* s = ref.Get()) afloat.push_back(s);
    }
    const engine::ObjectDesc* shellDesc = shellCopies > 0 ? FindDesc(*desc_, shell) : nullptr;
    if (shellCopies > 0 && (!shellDesc || afloat.size() < 2)) {
        engine::Debug::Log("fleet " + GetSceneObject().Path() + ": shells need shell '" + shell + "' and two ship copies");
        return made;
    }
    // Null here means no shells were asked for, so nothing is logged.
    if (!shellDesc) return made;
    const engine::TemplateDesc shellModel = ModelOf(*shellDesc, source + ":" + shell);
    const int count = static_cast<int>(afloat.size());
    for (int i = 0; i < shellCopies; ++i) {
        const int fromIndex = random.Range(0, count);
        engine::SceneObject* from = afloat[static_cast<std::size_t>(fromIndex)];
        // The nearest of a few others, so shells fly battle ranges, not across the map.
        engine::SceneObject* to = afloat[static_cast<std::size_t>((fromIndex + 1) % count)];
        // The next ship in the list is the fallback, and with two or more ships it is never the
        // shooter. Four random draws may replace it: from 80 away, draws at 95, 40, the shooter
        // itself and 60 leave the one at 40.
        float best = glm::distance(to->GetTransform().Position(), from->GetTransform().Position());
        for (int tries = 0; tries < 4; ++tries) {
            engine::SceneObject* other = afloat[static_cast<std::size_t>(random.Range(0, count))];
            float d = glm::distance(other->GetTransform().Position(), from->GetTransform().Position());
            if (other != from && d < best) {
                best = d;
                to = other;
            }
        }
        engine::SceneObject* copy = engine::SceneBuilder::Instantiate(shellModel, from->GetTransform().Position(), engine::Quat(1, 0, 0, 0));
        if (!copy) break;
        if (auto* s = copy->GetComponent<DemoShell>()) {
            s->shooter = from;
            s->target = to;
            // Spread over one whole cycle: a flight of 1.4 s and a rest of 1 s give a delay
            // between 0 and 2.4 s.
            s->delay = random.Range(0.0f, s->flightTime + s->restTime);
        }
        ++made.shells;
    }
    return made;
}

}  // namespace demo
