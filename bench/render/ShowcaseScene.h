// The render showcase: a battle set piece drawn with the renderer alone (sea
// tiles with islands, ships of both sides, shells with trails, an explosion
// with smoke, splashes, pick-ups and hit-point bars), used for the look, the
// reference-image test and the benchmarks.
#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace showcase {

struct ShowcaseOptions {
    int ships = 7;
    int shells = 14;
    std::uint32_t seed = 7;
};

class ShowcaseScene {
public:
    bool Build(engine::Renderer& renderer, const ShowcaseOptions& options);
    void Advance(float dt);
    // Plays on in fixed steps up to `seconds`, so every run shows the same moment.
    void PlayUntil(float seconds);
    // One whole frame: BeginFrame, every submission, EndFrame.
    void Render(engine::Renderer& renderer, int width, int height);
    float Time() const { return time_; }

private:
    struct ShipClass {
        engine::MeshId hull = 0;
        engine::MeshId superstructure = 0;
        float length = 0.0f;
        float beam = 0.0f;
        float height = 0.0f;
    };
    struct Ship {
        int shipClass = 0;
        glm::vec3 position{0.0f};
        float heading = 0.0f;  // radians about +y; 0 faces +z
        float speed = 0.0f;
        glm::vec4 colour{1.0f};
        float health = 1.0f;
        bool player = false;
        engine::Trail wake;
    };
    struct Shell {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        float launch = 0.0f;
        float flight = 1.5f;
        bool hits = false;
        int shooter = 0;
        int target = 0;
        engine::Trail trail;
        bool inFlight = false;
    };
    struct Island {
        int mesh = 0;
        glm::vec3 position{0.0f};
        float radius = 0.0f;
        float turn = 0.0f;
    };

    glm::mat4 ShipMatrix(const Ship& ship) const;
    glm::vec3 GunPosition(const Ship& ship, int group) const;
    void LaunchShell(Shell& shell);
    void Impact(const Shell& shell);
    void SubmitShip(engine::Renderer& renderer, const Ship& ship) const;
    void SubmitHealthBars(engine::Renderer& renderer, const engine::PerspectiveCamera& camera);

    float time_ = 0.0f;
    std::uint32_t random_ = 7;
    std::vector<ShipClass> classes_;
    std::vector<Ship> ships_;
    std::vector<Shell> shells_;
    std::vector<Island> islands_;
    std::vector<engine::MeshId> islandMeshes_;
    engine::MeshId seaMesh_ = 0;
    engine::MeshId turretMesh_ = 0;
    engine::MeshId barrelMesh_ = 0;
    engine::MeshId shellMesh_ = 0;
    engine::MeshId coinMesh_ = 0;
    engine::MeshId crossMesh_ = 0;
    engine::Material sea_{engine::Renderer::kSeaShader};
    engine::Material lit_{engine::Renderer::kLitShader};
    engine::Material glow_{engine::Renderer::kLitShader};
    std::vector<engine::ParticleEmitter> splashes_;
    std::vector<engine::ParticleEmitter> hits_;
    std::vector<engine::ParticleEmitter> flashes_;
    std::size_t nextSplash_ = 0;
    std::size_t nextHit_ = 0;
    std::size_t nextFlash_ = 0;
    engine::ParticleEmitter fire_;
    engine::ParticleEmitter smoke_;
    engine::ParticleEmitter sparkle_;
    glm::vec3 coinPosition_{0.0f};
    glm::vec3 crossPosition_{0.0f};
    std::vector<engine::UiVertex> ui_;
};

}  // namespace showcase
