// A* over the composed cells, nearest-walkable fallbacks and sight lines.
#include "engine/nav/NavPathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

namespace engine {

namespace {

constexpr float Diagonal = 1.41421356f;
// How far (in cells) a start or goal that sits on a shore is moved to water.
constexpr int SnapRadius = 12;
// How far round a walled-off goal to look for the start's own water.
constexpr int ReachRadius = 48;
// Leaning on the heuristic a little: far fewer cells searched round an
// island, for paths at most this much longer than the shortest (string
// pulling straightens most of that out again). The excess above 1 also
// breaks ties towards cells nearer the goal.
constexpr float HeuristicWeight = 1.25f;

struct Step {
    int dx;
    int dz;
    float cost;
};
constexpr Step Steps[8] = {{1, 0, 1.0f},       {-1, 0, 1.0f},       {0, 1, 1.0f},       {0, -1, 1.0f},
                           {1, 1, Diagonal}, {1, -1, Diagonal}, {-1, 1, Diagonal}, {-1, -1, Diagonal}};

}  // namespace

void NavPathFinder::Prepare(int cellCount) {
    const auto count = static_cast<std::size_t>(cellCount);
    if (cost_.size() < count) {
        cost_.resize(count);
        parent_.resize(count);
        seen_.assign(count, 0);
        closed_.assign(count, 0);
        open_.reserve(count);
        cellPath_.reserve(count);
        searchId_ = 0;
    }
    if (++searchId_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        searchId_ = 1;
    }
}

float NavPathFinder::Heuristic(int index) const {
    const int dx = std::abs(index % width_ - goalX_);
    const int dz = std::abs(index / width_ - goalZ_);
    const int lo = std::min(dx, dz);
    const int hi = std::max(dx, dz);
    return HeuristicWeight * (static_cast<float>(hi - lo) + Diagonal * static_cast<float>(lo));
}

int NavPathFinder::NearestWalkable(const NavRaster& raster, int x, int z, int radius, std::uint32_t region) {
    const auto fits = [&](int cx, int cz) {
        return raster.IsWalkable(cx, cz) && (region == 0 || raster.Region(raster.Index(cx, cz)) == region);
    };
    if (fits(x, z)) {
        return raster.Index(x, z);
    }
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    // Rings of growing Chebyshev radius; a later ring can still hold a
    // nearer cell until the ring itself lies beyond the best distance.
    for (int r = 1; r <= radius && (best < 0 || r * r < bestDistance); ++r) {
        for (int dz = -r; dz <= r; ++dz) {
            const bool edgeRow = dz == -r || dz == r;
            for (int dx = -r; dx <= r; dx += edgeRow ? 1 : 2 * r) {
                const int distance = dx * dx + dz * dz;
                if (distance < bestDistance && fits(x + dx, z + dz)) {
                    bestDistance = distance;
                    best = raster.Index(x + dx, z + dz);
                }
            }
        }
    }
    return best;
}

NavPathStatus NavPathFinder::FindPath(const NavRaster& raster, glm::vec2 start, glm::vec2 goal, int maxExpansions,
                                      std::vector<glm::vec2>& corners, std::size_t maxCorners) {
    corners.clear();
    lastExpansions_ = 0;
    if (raster.CellCount() == 0 || maxCorners == 0) {
        return NavPathStatus::Failed;
    }
    int sx = 0;
    int sz = 0;
    raster.CellOf(start, sx, sz);
    const int startIndex = NearestWalkable(raster, sx, sz, SnapRadius);
    if (startIndex < 0) {
        return NavPathStatus::Failed;
    }
    int gx = 0;
    int gz = 0;
    const bool goalOnSea = raster.CellOf(goal, gx, gz);
    const std::uint32_t region = raster.Region(startIndex);
    int goalIndex = NearestWalkable(raster, gx, gz, SnapRadius);
    // A goal in other water (a lagoon, a sea the tiles do not join) would
    // make the search flood everything it can reach: aim for the nearest
    // cell of the start's own water instead, or give up at once.
    const bool walledOff = goalIndex < 0 || raster.Region(goalIndex) != region;
    if (walledOff) {
        goalIndex = NearestWalkable(raster, gx, gz, ReachRadius, region);
        if (goalIndex < 0) {
            return NavPathStatus::Partial;
        }
    }
    const bool goalCellIsGoal = goalOnSea && goalIndex == raster.Index(gx, gz);

    width_ = raster.Width();
    goalX_ = goalIndex % width_;
    goalZ_ = goalIndex / width_;
    Prepare(raster.CellCount());

    const auto greater = std::greater<std::pair<float, int>>();
    open_.clear();
    cost_[static_cast<std::size_t>(startIndex)] = 0.0f;
    parent_[static_cast<std::size_t>(startIndex)] = -1;
    seen_[static_cast<std::size_t>(startIndex)] = searchId_;
    open_.emplace_back(Heuristic(startIndex), startIndex);

    int reached = startIndex;
    float reachedH = Heuristic(startIndex);
    bool found = false;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), greater);
        const int index = open_.back().second;
        open_.pop_back();
        const auto i = static_cast<std::size_t>(index);
        if (closed_[i] == searchId_) {
            continue;
        }
        closed_[i] = searchId_;
        ++lastExpansions_;
        const float h = Heuristic(index);
        if (h < reachedH) {
            reachedH = h;
            reached = index;
        }
        if (index == goalIndex) {
            found = true;
            break;
        }
        if (lastExpansions_ >= maxExpansions) {
            break;
        }
        const int x = index % width_;
        const int z = index / width_;
        for (const Step& step : Steps) {
            const int nx = x + step.dx;
            const int nz = z + step.dz;
            if (!raster.IsWalkable(nx, nz)) {
                continue;
            }
            if (step.dx != 0 && step.dz != 0 && (!raster.IsWalkable(x + step.dx, z) || !raster.IsWalkable(x, z + step.dz))) {
                continue;
            }
            const int next = raster.Index(nx, nz);
            const auto n = static_cast<std::size_t>(next);
            if (closed_[n] == searchId_) {
                continue;
            }
            const float g = cost_[i] + step.cost;
            if (seen_[n] != searchId_ || g < cost_[n]) {
                seen_[n] = searchId_;
                cost_[n] = g;
                parent_[n] = index;
                open_.emplace_back(g + Heuristic(next), next);
                std::push_heap(open_.begin(), open_.end(), greater);
            }
        }
    }

    cellPath_.clear();
    for (int index = found ? goalIndex : reached; index >= 0; index = parent_[static_cast<std::size_t>(index)]) {
        cellPath_.push_back(index);
    }
    std::reverse(cellPath_.begin(), cellPath_.end());
    bool truncated = false;
    Smooth(raster, start, goal, found && goalCellIsGoal, corners, maxCorners, truncated);
    return found && !truncated && !walledOff ? NavPathStatus::Found : NavPathStatus::Partial;
}

void NavPathFinder::Smooth(const NavRaster& raster, glm::vec2 start, glm::vec2 goal, bool reachedGoal,
                           std::vector<glm::vec2>& corners, std::size_t maxCorners, bool& truncated) {
    const auto centre = [&](std::size_t k) {
        const int index = cellPath_[k];
        return raster.CellCentre(index % width_, index / width_);
    };
    const std::size_t last = cellPath_.size() - 1;
    // Only the cells where the cell path turns can become corners; the
    // straight runs between them are never shortcut targets of their own.
    turns_.clear();
    for (std::size_t k = 1; k < last; ++k) {
        if (cellPath_[k] - cellPath_[k - 1] != cellPath_[k + 1] - cellPath_[k]) {
            turns_.push_back(k);
        }
    }
    if (last > 0) {
        turns_.push_back(last);
    }
    // Greedy string pulling: from each corner, skip every turn still in sight.
    glm::vec2 anchor = start;
    std::size_t t = 0;
    while (t < turns_.size()) {
        std::size_t j = t;
        while (j + 1 < turns_.size() && LineOfSight(raster, anchor, centre(turns_[j + 1]))) {
            ++j;
        }
        if (corners.size() == maxCorners) {
            truncated = true;
            return;
        }
        anchor = centre(turns_[j]);
        corners.push_back(anchor);
        t = j + 1;
    }
    if (!reachedGoal) {
        if (corners.empty()) {
            corners.push_back(centre(last));
        }
        return;
    }
    if (corners.empty()) {
        corners.push_back(goal);
        return;
    }
    // The goal itself, not its cell's centre: replace the last corner when
    // the one before can see the goal.
    const glm::vec2 before = corners.size() >= 2 ? corners[corners.size() - 2] : start;
    if (!corners.empty() && LineOfSight(raster, before, goal)) {
        corners.back() = goal;
    } else if (corners.size() < maxCorners) {
        corners.push_back(goal);
    } else {
        truncated = true;
    }
}

bool NavPathFinder::LineOfSight(const NavRaster& raster, glm::vec2 from, glm::vec2 to) {
    int x = 0;
    int z = 0;
    int endX = 0;
    int endZ = 0;
    if (!raster.CellOf(from, x, z) || !raster.CellOf(to, endX, endZ) || !raster.IsWalkable(x, z) ||
        !raster.IsWalkable(endX, endZ)) {
        return false;
    }
    const glm::vec2 a = raster.CellSpace(from);
    const glm::vec2 d = raster.CellSpace(to) - a;
    const int stepX = d.x > 0.0f ? 1 : -1;
    const int stepZ = d.y > 0.0f ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    const float deltaX = d.x != 0.0f ? std::abs(1.0f / d.x) : inf;
    const float deltaZ = d.y != 0.0f ? std::abs(1.0f / d.y) : inf;
    float nextX = d.x != 0.0f ? (stepX > 0 ? (static_cast<float>(x) + 1.0f - a.x) : (a.x - static_cast<float>(x))) * deltaX : inf;
    float nextZ = d.y != 0.0f ? (stepZ > 0 ? (static_cast<float>(z) + 1.0f - a.y) : (a.y - static_cast<float>(z))) * deltaZ : inf;
    constexpr float Tie = 1e-5f;
    // Walk the cell boundaries the segment crosses, in order, up to its end
    // (t = 1): a segment ending exactly on a boundary never enters the next cell.
    while (std::min(nextX, nextZ) < 1.0f) {
        if (std::abs(nextX - nextZ) < Tie) {
            if (!raster.IsWalkable(x + stepX, z) || !raster.IsWalkable(x, z + stepZ)) {
                return false;
            }
            x += stepX;
            z += stepZ;
            nextX += deltaX;
            nextZ += deltaZ;
        } else if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
        if (!raster.IsWalkable(x, z)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
