// Agent settings with their checks, and the yaw-only pose.
#include "engine/nav/NavAgent.h"

#include "engine/core/Log.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

// Keeps an agent's settings, destination and pose on the sea plane, checking values before they
// are stored. Unusable settings become 0, while an unusable point or rotation leaves the old value
// in place. Changes that make the current path meaningless go through ForgetPath, which empties it
// and flags that a new one is wanted.
float NonNegative(float value, const char* what) {
    if (std::isfinite(value) && value >= 0.0f) {
        return value;
    }
    Debug::Log(std::string("Nav: agent ") + what + " " + std::to_string(value) + " is not usable; using 0");
    return 0.0f;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NavAgent::SetSpeed(float metresPerSecond) { speed_ = NonNegative(metresPerSecond, "speed"); }
void NavAgent::SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = NonNegative(degreesPerSecond, "angular speed"); }
void NavAgent::SetStoppingDistance(float metres) { stoppingDistance_ = NonNegative(metres, "stopping distance"); }
void NavAgent::SetRadius(float metres) { radius_ = NonNegative(metres, "radius"); }

void NavAgent::SetDestination(glm::vec3 destination) {
    if (!Finite(destination)) {
        Debug::Log("Nav: agent destination is not a finite point; kept the old one");
        return;
    }
    destination_ = {destination.x, destination.z};
    // Only going from no destination to one drops the path here. Moving an existing destination
    // leaves the path and its flag alone, so a caller can update a moving target often without
    // losing the corners.
    if (!hasDestination_) {
        hasDestination_ = true;
        ForgetPath();
    }
}

void NavAgent::ClearDestination() {
    hasDestination_ = false;
    velocity_ = glm::vec2(0.0f);
    arrived_ = false;
    ForgetPath();
}

void NavAgent::SetEnabled(bool enabled) {
    // Repeating the current state must not throw away the path and velocity.
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    velocity_ = glm::vec2(0.0f);
    arrived_ = false;
    ForgetPath();
}

void NavAgent::SetPosition(glm::vec3 position) {
    if (!Finite(position)) {
        Debug::Log("Nav: agent position is not a finite point; not moved");
        return;
    }
    const glm::vec2 next{position.x, position.z};
    // A jump of more than a ship's width (a spawn, a pool reuse) makes the
    // old path meaningless; small writes are the owner echoing our own pose.
    if (glm::length(next - position_) > radius_ + 1.0f) {
        // With a radius of 3, a move of more than 4 metres lands here; the destination is kept.
        ForgetPath();
        velocity_ = glm::vec2(0.0f);
    }
    position_ = next;
}

void NavAgent::SetRotation(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // A forward axis pointing straight up or down has no x or z part to take a yaw from.
    if (!Finite(forward) || (forward.x == 0.0f && forward.z == 0.0f)) {
        Debug::Log("Nav: agent rotation has no heading on the sea; kept the old one");
        return;
    }
    // Yaw is in radians from +z towards +x, so +x gives half pi; Forward and Rotation use the same
    // convention.
    yaw_ = std::atan2(forward.x, forward.z);
}

glm::quat NavAgent::Rotation() const { return glm::angleAxis(yaw_, glm::vec3(0.0f, 1.0f, 0.0f)); }

glm::vec3 NavAgent::Forward() const { return {std::sin(yaw_), 0.0f, std::cos(yaw_)}; }

std::span<const glm::vec2> NavAgent::Corners() const {
    // The view points into path_, so it must not be held across a change to the path. The index
    // check keeps subspan within range once the corners are used up.
    return pathIndex_ < path_.size() ? std::span<const glm::vec2>(path_).subspan(pathIndex_)
                                     : std::span<const glm::vec2>();
}

void NavAgent::ForgetPath() {
    path_.clear();
    pathIndex_ = 0;
    pathWanted_ = true;
}

}  // namespace engine
