// One ship's navigation agent: the settings a ship's behaviour gives it, the
// pose the crowd steers, and the path it follows. Lives inside a NavCrowd.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct NavAgentHandle {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
};

class NavAgent {
public:
    // Metres per second along the ship's heading.
    void SetSpeed(float metresPerSecond);
    float Speed() const { return speed_; }
    // Degrees per second.
    void SetAngularSpeed(float degreesPerSecond);
    float AngularSpeed() const { return angularSpeed_; }
    // The agent stops once it is this close to its destination.
    void SetStoppingDistance(float metres);
    float StoppingDistance() const { return stoppingDistance_; }
    // The one test of "close enough to stop", for the crowd and for owners
    // that turn a parked ship by hand: an approach to exactly the stopping
    // distance lands a little short, and a ship the crowd has parked must
    // count as there for its owner too, or it neither sails nor turns.
    static constexpr float StoppingSlack = 0.05f;
    static bool IsWithinStoppingDistance(float distance, float stoppingDistance) {
        return distance <= stoppingDistance + StoppingSlack;
    }
    // How close other agents may come (metres from its centre).
    void SetRadius(float metres);
    float Radius() const { return radius_; }

    // Where to go; y is ignored. Setting it every frame is cheap: the path is
    // only searched again once the destination has moved far enough.
    void SetDestination(glm::vec3 destination);
    void ClearDestination();
    bool HasDestination() const { return hasDestination_; }
    glm::vec3 Destination() const { return {destination_.x, 0.0f, destination_.y}; }

    // Off: the agent stands still and is skipped by the crowd. On again: it
    // starts from wherever its owner has put it meanwhile.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // The owner may move the ship (a spawn, a pool reuse); y is kept at 0.
    void SetPosition(glm::vec3 position);
    glm::vec3 Position() const { return {position_.x, 0.0f, position_.y}; }
    // Only the yaw of the rotation is kept: ships stay upright.
    void SetRotation(const glm::quat& rotation);
    glm::quat Rotation() const;
    glm::vec3 Forward() const;
    glm::vec3 Velocity() const { return {velocity_.x, 0.0f, velocity_.y}; }

    // Within its stopping distance, or packed against agents that are.
    bool Arrived() const { return arrived_; }
    // The corners still ahead when it is going round islands (world XZ).
    std::span<const glm::vec2> Corners() const;
    bool HasPath() const { return pathIndex_ < path_.size(); }

private:
    friend class NavCrowd;
    void ForgetPath();

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 1.0f;
    bool enabled_ = true;
    bool hasDestination_ = false;
    glm::vec2 destination_{0.0f};
    glm::vec2 position_{0.0f};
    float yaw_ = 0.0f;  // radians, +z turning towards +x
    glm::vec2 velocity_{0.0f};
    bool arrived_ = false;

    std::vector<glm::vec2> path_;
    std::size_t pathIndex_ = 0;
    bool pathWanted_ = true;  // no path yet, or the last one went stale
    bool pathPartial_ = false;  // ends short of the destination
    std::uint32_t pathVersion_ = 0;
    glm::vec2 pathMin_{0.0f};
    glm::vec2 pathMax_{0.0f};
    glm::vec2 pathGoal_{0.0f};

    bool inUse_ = false;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
