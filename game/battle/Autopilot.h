// Plays the battle by itself through the on-screen stick, for demos, soak
// runs, balancing and the headless benchmark: it circles the nearest enemy
// at a share of the guns' range so the broadside groups bear, sails out of
// the path of incoming shells, keeps off islands and other ships, and goes
// for pick-ups (life first when hurt). It also keeps the run's tally for a
// one-line summary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
class IslandFootprint;
class Rigidbody;
}  // namespace engine
class Enemy;
class JoyStick;
class PlayerControl;
class RewardClass;
class Shell;

class Autopilot : public engine::Behaviour {
public:
    // The pilot of the loaded scene; null once its scene is gone.
    static inline engine::Ref<Autopilot> Instance;

    // The share of the guns' range at which it holds its target: close
    // enough that a broadside's shells find a hull seen bow-on.
    float orbitShare = 0.45f;
    // How far it pushes the stick while turning beam-on to a target in reach.
    float broadsideThrottle = 0.4f;
    // How far it goes for a pick-up, and how hurt it must be to prefer life.
    float pickUpReach = 40;
    float hurtShare = 0.6f;
    // Shells passing closer than this are dodged.
    float dodgeRadius = 5;
    // Degrees per second the stick may turn, so the ship turns like a
    // player's would rather than snapping about.
    float stickTurnSpeed = 240;
    // False: the stick is left alone, as by a player who does nothing; the
    // tally is kept all the same.
    bool steer = true;

    // Puts a pilot on a new object of `scene`; `seed` only goes into the summary.
    static Autopilot* AttachTo(engine::Scene& scene, std::uint64_t seed);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    struct Tally {
        std::uint64_t seed = 0;
        float survivalSeconds = 0;
        bool sunk = false;
        int wavesReached = 0;
        int kills = 0;
        int gold = 0;
        int shellsFired = 0;
    };
    const Tally& RunTally() const { return tally_; }
    // "autopilot seed=7 survived=83.40s sunk=yes waves=4 kills=31 gold=610 shells=402"
    std::string SummaryLine() const { return SummaryLine(tally_); }
    static std::string SummaryLine(const Tally& tally);

private:
    enum class Kind : std::uint8_t { Other, Enemy, PlayerShell, EnemyShell, Reward };
    struct Tracked {
        Kind kind = Kind::Other;
        bool last = false;  // alive (enemies) or flying (shells) at the last look
        engine::SceneObject* object = nullptr;
        engine::SceneObject* model = nullptr;
        Enemy* enemy = nullptr;
        engine::Rigidbody* body = nullptr;
        RewardClass* reward = nullptr;
    };

    bool FindPlayer();
    Tracked& Track(engine::SceneObject& object);
    // The direction to steer; `throttle` is how far to push the stick.
    engine::Vec2 Desired(const engine::Vec2& position, const engine::Vec2& heading, float& throttle) const;
    engine::Vec2 TurnStick(const engine::Vec2& from, const engine::Vec2& to) const;
    void Count();

    engine::Ref<engine::SceneObject> player_;
    PlayerControl* playerControl_ = nullptr;
    JoyStick* stick_ = nullptr;
    engine::Ref<engine::SceneObject> gameRoot_;
    std::vector<engine::IslandFootprint*> islands_;
    // By the object's slot; a slot's entry is for the object it was made
    // for (`object`), and made again when the slot holds another.
    std::vector<Tracked> tracked_;
    double startTime_ = 0;
    engine::Vec2 stickAxis_{0, 1};
    Tally tally_;
};
