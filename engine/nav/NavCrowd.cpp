// Stepping the agents: searches under a budget, steering, separation.
#include "engine/nav/NavCrowd.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {

namespace {

// Moves the whole crowd forward by one time step. Step first sorts the agents into those that can
// sail, those that see their destination and those that need a path. It then spends the search
// budget, gathers close pairs, lets arrival spread through packs, steers and moves each active
// agent, and last pushes overlapping ones apart. The phases share per-step lists indexed by agent
// slot, so their order matters. One path finder serves everybody, and a search that outlasts its
// budget stays in it until a later step.
constexpr float Pi = std::numbers::pi_v<float>;
// Neighbours start steering apart this many radius sums from each other.
constexpr float SeparationRange = 1.5f;
// Agents this close (in radius sums) to a settled one with the same
// destination settle too, so a pack stops instead of shoving forever.
constexpr float ContactRange = 1.2f;
// Contacts kept per agent in a step; a denser pack than this is not a sea.
constexpr std::size_t ContactsPerAgent = 12;

// Adds or takes whole turns until the angle lies between -Pi and Pi: 3.5 becomes about -2.78. On a
// difference of two headings this gives the shorter way round.
float WrapAngle(float radians) {
    while (radians > Pi) {
        radians -= 2.0f * Pi;
    }
    while (radians < -Pi) {
        radians += 2.0f * Pi;
    }
    return radians;
}

// A direction for two agents on the very same spot, different for each pair.
glm::vec2 TieBreak(std::uint32_t a, std::uint32_t b) {
    // Unsigned arithmetic may wrap without harm. The order of a and b counts: both callers pass a
    // contact's slots the same way round, so steering and overlap push the pair along the same
    // line.
    const float angle = static_cast<float>(a * 7919u + b * 104729u) * 0.6180339887f * 2.0f * Pi;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

NavCrowd::NavCrowd(NavWorld& world, const NavCrowdSettings& settings) : world_(world), settings_(settings) {
    // One bad limit replaces all four: a budget of 0 beside 20 corners gives 2000, 6000, 48 and
    // 16. The replan fraction and separation weight stay as given.
    if (settings_.expansionBudget < 1 || settings_.maxExpansionsPerSearch < 1 || settings_.maxPathCorners < 1 ||
        settings_.maxSearchesPerStep < 1) {
        Debug::Log("Nav: crowd search limits must be positive; using the defaults");
        const NavCrowdSettings defaults;
        settings_.expansionBudget = defaults.expansionBudget;
        settings_.maxExpansionsPerSearch = defaults.maxExpansionsPerSearch;
        settings_.maxPathCorners = defaults.maxPathCorners;
        settings_.maxSearchesPerStep = defaults.maxSearchesPerStep;
    }
}

// Takes the slot freed last, or grows the list. Each add and each removal raises the slot's
// generation, so a first handle carries 1 and, after a removal, the next one for that slot carries
// 3.
NavAgentHandle NavCrowd::AddAgent(glm::vec3 position, const glm::quat& rotation) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(agents_.size());
        agents_.emplace_back();
    }
    NavAgent& agent = agents_[index];
    // The reset below would throw away the path's buffer and the generation, so both are saved
    // first. A reused slot then needs no new allocation for its corners.
    std::vector<glm::vec2> path = std::move(agent.path_);
    const std::uint32_t generation = agent.generation_ + 1;
    agent = NavAgent();
    agent.path_ = std::move(path);
    agent.path_.clear();
    agent.path_.reserve(settings_.maxPathCorners);
    agent.generation_ = generation;
    agent.inUse_ = true;
    agent.SetPosition(position);
    agent.SetRotation(rotation);
    ++count_;
    Reserve();
    return {index, generation};
}

// Lists filled by appending are reserved, while those indexed by slot must have their full size.
// The capacity of contacts_ is also the limit FindNeighbours keeps to: 10 slots give room for at
// least 120 contacts.
void NavCrowd::Reserve() {
    const std::size_t n = agents_.size();
    active_.reserve(n);
    pending_.reserve(n);
    push_.resize(n);
    direct_.resize(n);
    contacts_.reserve(n * ContactsPerAgent);
}

// The slot stays in place, because moving agents would break the indices in other handles. A
// second removal finds no agent and stops, so a slot never enters free_ twice.
void NavCrowd::RemoveAgent(NavAgentHandle handle) {
    NavAgent* agent = Agent(handle);
    if (agent == nullptr) {
        Debug::Log("Nav: removing an agent that is already gone");
        return;
    }
    agent->inUse_ = false;
    ++agent->generation_;
    free_.push_back(handle.index);
    --count_;
}

NavAgent* NavCrowd::Agent(NavAgentHandle handle) {
    // Shares the handle check with the const overload. Casting const away is allowed because this
    // crowd is not const here.
    return const_cast<NavAgent*>(static_cast<const NavCrowd*>(this)->Agent(handle));
}

const NavAgent* NavCrowd::Agent(NavAgentHandle handle) const {
    if (handle.index >= agents_.size()) {
        return nullptr;
    }
    const NavAgent& agent = agents_[handle.index];
    // The generation tells a slot's present agent from an earlier one, so an old handle never
    // reaches the ship that took over the slot.
    return agent.inUse_ && agent.generation_ == handle.generation ? &agent : nullptr;
}

bool NavCrowd::IsOnNavMesh(NavAgentHandle handle) const {
    const NavAgent* agent = Agent(handle);
    return agent != nullptr && agent->enabled_ && world_.IsWalkable(agent->position_);
}

void NavCrowd::Step(float dt) {
    // Cleared before the checks, so an ignored step reports no searches.
    searchesLastStep_ = 0;
    expansionsLastStep_ = 0;
    if (!std::isfinite(dt) || dt < 0.0f) {
        Debug::Log("Nav: step of " + std::to_string(dt) + " s ignored");
        return;
    }
    // Move divides by dt to get the velocity, so a step of zero must not reach it.
    if (dt == 0.0f) {
        return;
    }
    const NavRaster& raster = world_.Raster();
    const float cellSize = raster.CellSize();
    // The search buffers follow the sea from its first step, not from the
    // first ship that sails round an island.
    finder_.Reserve(raster.CellCount());

    active_.clear();
    pending_.clear();
    for (std::uint32_t i = 0; i < agents_.size(); ++i) {
        NavAgent& agent = agents_[i];
        if (!agent.inUse_) {
            continue;
        }
        // Arrival is worked out afresh each step; a ship whose destination moves away sets off
        // again without being told.
        agent.arrived_ = false;
        push_[i] = glm::vec2(0.0f);
        direct_[i] = 0;
        // An agent that is off or not over walkable water stays out of active_: it is neither
        // steered nor seen as a neighbour.
        if (!agent.enabled_ || !raster.IsWalkableAt(agent.position_)) {
            agent.velocity_ = glm::vec2(0.0f);
            continue;
        }
        // Added before the destination is looked at, so that others also keep clear of ships that
        // have none.
        active_.push_back(i);
        if (!agent.hasDestination_) {
            agent.velocity_ = glm::vec2(0.0f);
            continue;
        }
        const float distance = glm::length(agent.destination_ - agent.position_);
        if (NavAgent::IsWithinStoppingDistance(distance, agent.stoppingDistance_)) {
            agent.arrived_ = true;
            continue;
        }
        // With a clear line no search is needed. The old corners are dropped, and direct_ makes
        // SteerTarget aim at the destination itself.
        if (NavPathFinder::LineOfSight(raster, agent.position_, agent.destination_)) {
            direct_[i] = 1;
            if (agent.HasPath()) {
                agent.ForgetPath();
            }
            continue;
        }
        // Slots are visited in rising order, which leaves pending_ sorted; the binary search in
        // PlanPaths depends on that.
        if (NeedsPath(agent, distance, cellSize, raster)) {
            pending_.push_back(i);
        }
    }

    // A path found now is already sailed in this step. Contacts must exist before arrival can
    // spread along them, and arrival must be settled before the loop below decides who stops.
    PlanPaths(raster);
    FindNeighbours();
    SpreadArrival(cellSize);

    for (std::uint32_t i : active_) {
        NavAgent& agent = agents_[i];
        if (!agent.hasDestination_ || agent.arrived_) {
            agent.velocity_ = glm::vec2(0.0f);
            continue;
        }
        bool lastLeg = false;
        const glm::vec2 target = SteerTarget(agent, direct_[i] != 0, raster, lastLeg);
        const glm::vec2 toTarget = target - agent.position_;
        const float length = glm::length(toTarget);
        // A target on the agent's own position has no direction, and dividing by its length would
        // give NaN. Only the push from neighbours is left then.
        glm::vec2 direction = length > 1e-4f ? toTarget / length : glm::vec2(0.0f);
        // Move reads only the angle of this sum. A neighbour dead ahead at 2 m, with radii of 1 m,
        // pushes back by 1/3 * 1.5 = 0.5: the heading holds, whereas closer than 1 m it would
        // reverse.
        direction += push_[i] * settings_.separationWeight;
        Move(agent, direction, lastLeg, raster, dt);
    }
    ResolveOverlaps(raster);
}

// Decides whether the agent joins the queue, and on the way may repair its path or bring its
// version up to date.
bool NavCrowd::NeedsPath(NavAgent& agent, float distance, float cellSize, const NavRaster& raster) const {
    if (agent.pathWanted_) {
        return true;
    }
    const float drift = glm::length(agent.destination_ - agent.pathGoal_);
    // With 1 m cells, a destination 100 m off may drift 15 m, and one 8 m off 2 m. Only beyond
    // that is the path's end moved, and only if that fails is a search due.
    if (drift > std::max(2.0f * cellSize, settings_.replanFraction * distance) && !FollowDestination(agent, raster)) {
        return true;
    }
    // A partial path with no corners left does not count, or a ship that cannot reach its
    // destination would search every step.
    if (agent.pathIndex_ >= agent.path_.size() && !agent.pathPartial_) {
        return true;
    }
    if (world_.ChangedSince(agent.pathVersion_, agent.pathMin_, agent.pathMax_)) {
        return true;
    }
    // Pushed off its line (a turn too wide, a neighbour): when the shore now
    // hides the next corner, steering on would run the ship aground.
    if (agent.pathIndex_ < agent.path_.size() &&
        !NavPathFinder::LineOfSight(raster, agent.position_, agent.path_[agent.pathIndex_])) {
        return true;
    }
    // Everything up to this version has been checked against the path's box, so the next step need
    // only ask about later changes.
    agent.pathVersion_ = world_.Version();
    return false;
}

// A destination that moved usually stays in sight of the path's last
// turn: moving the path's end costs one sight line instead of a search.
bool NavCrowd::FollowDestination(NavAgent& agent, const NavRaster& raster) const {
    std::vector<glm::vec2>& path = agent.path_;
    if (agent.pathPartial_ || agent.pathIndex_ >= path.size()) {
        return false;
    }
    // The last leg starts at the corner before the end if that is still ahead, else at the ship.
    // With four corners and index 1 it is corner 2; with index 3 it is the ship's position.
    const glm::vec2 before = agent.pathIndex_ + 1 < path.size() ? path[path.size() - 2] : agent.position_;
    if (NavPathFinder::LineOfSight(raster, before, agent.destination_)) {
        path.back() = agent.destination_;
    } else if (path.size() < settings_.maxPathCorners &&
               NavPathFinder::LineOfSight(raster, path.back(), agent.destination_)) {
        path.push_back(agent.destination_);
    } else {
        return false;
    }
    // Drift is measured from here again. The box only grows, so it covers the new leg as well.
    agent.pathGoal_ = agent.destination_;
    agent.pathMin_ = glm::min(agent.pathMin_, agent.destination_);
    agent.pathMax_ = glm::max(agent.pathMax_, agent.destination_);
    return true;
}

void NavCrowd::PlanPaths(const NavRaster& raster) {
    int budget = settings_.expansionBudget;
    if (searching_ != NoAgent) {
        const NavAgent& agent = agents_[searching_];
        // The search was for a ship, a sea and a raster that may be gone.
        if (!agent.inUse_ || agent.generation_ != searchingGeneration_ || !agent.enabled_ ||
            !agent.hasDestination_ || world_.Version() != searchVersion_) {
            // Nothing has been written to the agent yet, since only ApplySearch does that, so the
            // search can simply be dropped.
            searching_ = NoAgent;
        } else {
            budget = RunSearch(searching_, raster, budget);
        }
    }
    // The finder still holds the unfinished search, and beginning another would overwrite it.
    if (pending_.empty() || searching_ != NoAgent) {
        return;
    }
    // Round robin: this step's searches start where the last step's ended,
    // so with many agents waiting every one gets its turn.
    const std::size_t n = pending_.size();
    // With slots 2, 5 and 9 waiting, a cursor of 6 starts at 9 and goes on to 2 and 5. A cursor of
    // 10 lies past the end, and the remainder brings it back to 2.
    const std::size_t first =
        static_cast<std::size_t>(std::lower_bound(pending_.begin(), pending_.end(), searchCursor_) - pending_.begin()) % n;
    const auto most = std::min(n, static_cast<std::size_t>(settings_.maxSearchesPerStep));
    for (std::size_t k = 0; k < most && budget > 0 && searching_ == NoAgent; ++k) {
        const std::uint32_t index = pending_[(first + k) % n];
        NavAgent& agent = agents_[index];
        // Moved on before the outcome is known, so an agent whose searches keep failing cannot
        // hold up the rest.
        searchCursor_ = index + 1;
        ++searchesLastStep_;
        // Kept in members because the search may end some steps later, when ship and destination
        // have both moved.
        searchStart_ = agent.position_;
        searchGoal_ = agent.destination_;
        // The result is read at once and uses no budget, so only the search limit bounds how many
        // of these a step takes.
        if (!finder_.Begin(raster, searchStart_, searchGoal_)) {
            ApplySearch(agent, raster);
            continue;
        }
        budget = RunSearch(index, raster, budget);
    }
}

// Runs the finder's current search within the budget and returns what is left. At 2000 a step and
// 6000 a search, a long one stops in its third step and hands over what it has.
int NavCrowd::RunSearch(std::uint32_t index, const NavRaster& raster, int budget) {
    const int before = finder_.LastExpansions();
    const int allowed = std::min(budget, settings_.maxExpansionsPerSearch - before);
    const bool done = finder_.Run(raster, allowed) || finder_.LastExpansions() >= settings_.maxExpansionsPerSearch;
    const int spent = finder_.LastExpansions() - before;
    expansionsLastStep_ += spent;
    if (done) {
        ApplySearch(agents_[index], raster);
        searching_ = NoAgent;
    } else if (searching_ != index) {
        // Noted when the search is first suspended; PlanPaths compares these before resuming it.
        searching_ = index;
        searchingGeneration_ = agents_[index].generation_;
        searchVersion_ = world_.Version();
    }
    return budget - spent;
}

void NavCrowd::ApplySearch(NavAgent& agent, const NavRaster& raster) {
    const NavPathStatus status = finder_.Finish(raster, agent.path_, settings_.maxPathCorners);
    agent.pathIndex_ = 0;
    // After a failure the agent goes on asking for a path. A partial result counts as an answer
    // and is followed.
    agent.pathWanted_ = status == NavPathStatus::Failed;
    agent.pathPartial_ = status != NavPathStatus::Found;
    // The goal searched for, not the present destination, so NeedsPath notices any drift during a
    // long search.
    agent.pathGoal_ = searchGoal_;
    agent.pathVersion_ = world_.Version();
    // The ship may have sailed on while the search ran, so the box takes in both places.
    agent.pathMin_ = glm::min(searchStart_, agent.position_);
    agent.pathMax_ = glm::max(searchStart_, agent.position_);
    for (const glm::vec2& corner : agent.path_) {
        agent.pathMin_ = glm::min(agent.pathMin_, corner);
        agent.pathMax_ = glm::max(agent.pathMax_, corner);
    }
}

glm::vec2 NavCrowd::SteerTarget(NavAgent& agent, bool direct, const NavRaster& raster, bool& lastLeg) const {
    lastLeg = true;
    if (direct) {
        return agent.destination_;
    }
    std::vector<glm::vec2>& path = agent.path_;
    // A corner is done with once the one after it is in sight, however near
    // it the ship already is: cutting it earlier can put the shore between.
    for (int skipped = 0; skipped < 2 && agent.pathIndex_ + 1 < path.size() &&
                          NavPathFinder::LineOfSight(raster, agent.position_, path[agent.pathIndex_ + 1]);
         ++skipped) {
        // At most two corners go per step, which bounds the sight lines. The last corner is never
        // skipped.
        ++agent.pathIndex_;
    }
    if (agent.pathIndex_ < path.size()) {
        // The end of a partial path is not the destination, so Move must not brake for the
        // stopping distance there.
        lastLeg = agent.pathIndex_ + 1 == path.size() && !agent.pathPartial_;
        return path[agent.pathIndex_];
    }
    // At the end of a path that could not reach the destination: wait there
    // until the destination moves or the sea changes.
    if (agent.pathPartial_ && !agent.pathWanted_) {
        return agent.position_;
    }
    // No corners to follow and a search still due: head straight for the destination meanwhile,
    // with Slide in Move handling the shore.
    return agent.destination_;
}

// Visits each pair once. The contacts reach out to 1.5 radius sums, enough for both SpreadArrival
// (1.2) and ResolveOverlaps (1).
void NavCrowd::FindNeighbours() {
    contacts_.clear();
    for (std::size_t p = 0; p < active_.size(); ++p) {
        const std::uint32_t a = active_[p];
        const NavAgent& first = agents_[a];
        for (std::size_t q = p + 1; q < active_.size(); ++q) {
            const std::uint32_t b = active_[q];
            const NavAgent& second = agents_[b];
            const glm::vec2 offset = second.position_ - first.position_;
            const float range = (first.radius_ + second.radius_) * SeparationRange;
            const float distanceSq = glm::dot(offset, offset);
            if (distanceSq >= range * range || range <= 0.0f) {
                continue;
            }
            const float distance = std::sqrt(distanceSq);
            const glm::vec2 away = distance > 1e-4f ? offset / distance : TieBreak(a, b);
            // Falls from 1 on the same spot to 0 at the edge of the range: radii of 1 m give a
            // range of 3 m, so 2 m apart weighs 1/3.
            const float weight = (range - distance) / range;
            push_[a] -= away * weight;
            push_[b] += away * weight;
            // Pairs beyond the capacity still steer apart, but are neither settled together nor
            // pushed out of an overlap.
            if (contacts_.size() < contacts_.capacity()) {
                contacts_.push_back({a, b});
            }
        }
    }
}

void NavCrowd::SpreadArrival(float cellSize) {
    bool changed = true;
    // Arrival may need one pass per link. In a row of slots 0 to 4 where only 4 has arrived, the
    // contacts are read from the far end, so 0 settles in the fourth pass.
    for (int pass = 0; changed && pass < 16; ++pass) {
        changed = false;
        for (const Contact& contact : contacts_) {
            NavAgent& a = agents_[contact.a];
            NavAgent& b = agents_[contact.b];
            if (a.arrived_ == b.arrived_ || !a.hasDestination_ || !b.hasDestination_) {
                continue;
            }
            // Radii of 1 m and 1 m cells let destinations differ by 2 m and ships lie 2.4 m apart.
            const float sameGoal = std::max(a.radius_ + b.radius_, cellSize);
            const float touch = (a.radius_ + b.radius_) * ContactRange;
            if (glm::length(a.destination_ - b.destination_) <= sameGoal &&
                glm::length(a.position_ - b.position_) <= touch) {
                a.arrived_ = true;
                b.arrived_ = true;
                changed = true;
            }
        }
    }
}

void NavCrowd::Move(NavAgent& agent, glm::vec2 direction, bool lastLeg, const NavRaster& raster, float dt) {
    float factor = 0.0f;
    if (glm::dot(direction, direction) > 1e-8f) {
        // The arguments are x, then z, because yaw 0 faces +z and grows towards +x; the sine and
        // cosine of forward below match this.
        const float wanted = std::atan2(direction.x, direction.y);
        const float maxTurn = glm::radians(agent.angularSpeed_) * dt;
        // At 120 degrees per second, 0.1 s allows 12 degrees. From 170 towards -170 the short way
        // is +20, so the yaw becomes 182, stored as -178.
        agent.yaw_ = WrapAngle(agent.yaw_ + std::clamp(WrapAngle(wanted - agent.yaw_), -maxTurn, maxTurn));
        // Ships slow down in a tight turn and turn on the spot when facing away.
        factor = std::max(0.0f, std::cos(WrapAngle(wanted - agent.yaw_)));
    }
    float travel = agent.speed_ * dt * factor;
    if (lastLeg) {
        // Caps the last stretch: with 0.2 m left, a ship that could sail 0.35 m goes 0.2 m. Inside
        // the stopping distance it stays put.
        const float left = glm::length(agent.destination_ - agent.position_) - agent.stoppingDistance_;
        travel = std::min(travel, std::max(0.0f, left));
    }
    const glm::vec2 forward{std::sin(agent.yaw_), std::cos(agent.yaw_)};
    const glm::vec2 from = agent.position_;
    const glm::vec2 next = raster.Slide(from, forward * travel);
    agent.position_ = next;
    // Taken from the distance really covered, so sliding along a shore shows as slower. Shifts by
    // ResolveOverlaps are not included.
    agent.velocity_ = (next - from) / dt;
}

void NavCrowd::ResolveOverlaps(const NavRaster& raster) {
    for (const Contact& contact : contacts_) {
        NavAgent& a = agents_[contact.a];
        NavAgent& b = agents_[contact.b];
        const float minimum = a.radius_ + b.radius_;
        // Measured anew, since the ships have moved since the contacts were found and earlier
        // contacts in this loop may have shifted them too.
        const glm::vec2 offset = b.position_ - a.position_;
        const float distance = glm::length(offset);
        if (distance >= minimum) {
            continue;
        }
        // Agents without a destination (the player's ship) are pushed by
        // nobody: their owner places them.
        const float shareA = a.hasDestination_ ? (b.hasDestination_ ? 0.5f : 1.0f) : 0.0f;
        // Radii of 1 m at 1.6 m apart overlap by 0.4 m: two ships under way give 0.2 m each, while
        // beside one without a destination the other gives all 0.4 m.
        const float shareB = b.hasDestination_ ? (a.hasDestination_ ? 0.5f : 1.0f) : 0.0f;
        const glm::vec2 away = distance > 1e-4f ? offset / distance : TieBreak(contact.a, contact.b);
        const float overlap = minimum - distance;
        const glm::vec2 nextA = a.position_ - away * (overlap * shareA);
        const glm::vec2 nextB = b.position_ + away * (overlap * shareB);
        // A shift onto a blocked cell is dropped whole, and the overlap it leaves is tried again
        // in later steps.
        if (shareA > 0.0f && raster.IsWalkableAt(nextA)) {
            a.position_ = nextA;
        }
        if (shareB > 0.0f && raster.IsWalkableAt(nextB)) {
            b.position_ = nextB;
        }
    }
}

}  // namespace engine
