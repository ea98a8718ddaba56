// Fills the sea with more of the ships and shells a scene file describes:
// copies of the named objects of `source`, scattered over a square around
// this object, each copy of a shell firing from one copy to a near one.
// The showcase uses it to stand in for a crowded battle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {
struct SceneDesc;
}

namespace demo {

class DemoFleet : public engine::Behaviour {
public:
    std::string source;               // scene resource path, "Scenes/Showcase"
    std::vector<std::string> ships;   // object paths in that file, used in turn
    std::string shell;                // object path of the shell to copy
    int shipCount = 0;                // copies made at Start
    int shellCount = 0;
    float area = 60;                  // half the side of the square they sail in
    int seed = 1;

    static void DeclareFields(engine::FieldTable<DemoFleet>& f) {
        f.Field("source", &DemoFleet::source).Field("ships", &DemoFleet::ships).Field("shell", &DemoFleet::shell);
        f.Field("shipCount", &DemoFleet::shipCount).Field("shellCount", &DemoFleet::shellCount);
        f.Field("area", &DemoFleet::area).Field("seed", &DemoFleet::seed);
    }

    DemoFleet();
    ~DemoFleet() override;

    void Start() override;
    // Adds this many ship and shell copies; how many of each it made.
    struct Made {
        int ships = 0;
        int shells = 0;
    };
    Made Spawn(int shipCopies, int shellCopies);

private:
    bool ReadSource();

    std::unique_ptr<engine::SceneDesc> desc_;
    bool sourceRead_ = false;
    std::vector<engine::Ref<engine::SceneObject>> copies_;
    std::uint64_t spawns_ = 0;
};

}  // namespace demo
