// A* over the composed cells, nearest-walkable fallbacks and sight lines.
#include "engine/nav/NavPathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

constexpr float Diagonal = 1.41421356f;
// How far (in cells) a start or goal that sits on a shore is moved to water.
constexpr int SnapRadius = 12;
// How far round a walled-off goal to look for the start's own water.
constexpr int ReachRadius = 48;
// Leaning on the heuristic: measured on a battle-like sea, weight 2 searches
// half the cells of weight 1.25 (a seventh of plain A*) for paths at most
// twice the shortest in theory and little longer in practice, since string
// pulling straightens the detours out. It also breaks ties towards the goal.
constexpr float HeuristicWeight = 2.0f;

}  // namespace

void NavPathFinder::Reserve(int cellCount) {
    const auto count = static_cast<std::size_t>(std::max(cellCount, 0));
    if (nodes_.size() < count) {
        nodes_.assign(count, Node{0.0f, -1, 0, 0});
        open_.reserve(count);
        cellPath_.reserve(count);
        turns_.reserve(count);
        searchId_ = 0;
    }
}

void NavPathFinder::Prepare(int cellCount) {
    Reserve(cellCount);
    if (++searchId_ == 0) {
        for (Node& node : nodes_) {
            node.seen = 0;
            node.closed = 0;
        }
        searchId_ = 1;
    }
}

float NavPathFinder::Heuristic(int x, int z) const {
    const int dx = std::abs(x - goalX_);
    const int dz = std::abs(z - goalZ_);
    const int lo = std::min(dx, dz);
    const int hi = std::max(dx, dz);
    return HeuristicWeight * (static_cast<float>(hi - lo) + Diagonal * static_cast<float>(lo));
}

// A binary min-heap on priority alone, with duplicates left in and skipped
// when popped (cheaper than finding and lowering an entry).
void NavPathFinder::Push(float priority, int index) {
    std::size_t hole = open_.size();
    open_.push_back({priority, index});
    while (hole > 0) {
        const std::size_t parent = (hole - 1) / 2;
        if (open_[parent].priority <= priority) {
            break;
        }
        open_[hole] = open_[parent];
        hole = parent;
    }
    open_[hole] = {priority, index};
}

int NavPathFinder::Pop() {
    const int top = open_.front().index;
    const Open last = open_.back();
    open_.pop_back();
    const std::size_t n = open_.size();
    if (n == 0) {
        return top;
    }
    std::size_t hole = 0;
    for (;;) {
        std::size_t child = hole * 2 + 1;
        if (child >= n) {
            break;
        }
        if (child + 1 < n && open_[child + 1].priority < open_[child].priority) {
            ++child;
        }
        if (open_[child].priority >= last.priority) {
            break;
        }
        open_[hole] = open_[child];
        hole = child;
    }
    open_[hole] = last;
    return top;
}

void NavPathFinder::Relax(int index, int x, int z, float cost, int parent) {
    Node& node = nodes_[static_cast<std::size_t>(index)];
    if (node.closed == searchId_ || (node.seen == searchId_ && node.cost <= cost)) {
        return;
    }
    node.seen = searchId_;
    node.cost = cost;
    node.parent = parent;
    Push(cost + Heuristic(x, z), index);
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
    if (Begin(raster, start, goal)) {
        Run(raster, maxExpansions);
    }
    return Finish(raster, corners, maxCorners);
}

bool NavPathFinder::Begin(const NavRaster& raster, glm::vec2 start, glm::vec2 goal) {
    lastExpansions_ = 0;
    running_ = false;
    searched_ = false;
    found_ = false;
    status_ = NavPathStatus::Failed;
    start_ = start;
    goal_ = goal;
    if (raster.CellCount() == 0) {
        return false;
    }
    int sx = 0;
    int sz = 0;
    raster.CellOf(start, sx, sz);
    const int startIndex = NearestWalkable(raster, sx, sz, SnapRadius);
    if (startIndex < 0) {
        return false;
    }
    int gx = 0;
    int gz = 0;
    const bool goalOnSea = raster.CellOf(goal, gx, gz);
    const std::uint32_t region = raster.Region(startIndex);
    goalIndex_ = NearestWalkable(raster, gx, gz, SnapRadius);
    // A goal in other water (a lagoon, a sea the tiles do not join) would
    // make the search flood everything it can reach: aim for the nearest
    // cell of the start's own water instead, or give up at once.
    walledOff_ = goalIndex_ < 0 || raster.Region(goalIndex_) != region;
    status_ = NavPathStatus::Partial;
    if (walledOff_) {
        goalIndex_ = NearestWalkable(raster, gx, gz, ReachRadius, region);
        if (goalIndex_ < 0) {
            return false;
        }
    }
    goalCellIsGoal_ = goalOnSea && goalIndex_ == raster.Index(gx, gz);

    width_ = raster.Width();
    goalX_ = goalIndex_ % width_;
    goalZ_ = goalIndex_ / width_;
    Prepare(raster.CellCount());

    open_.clear();
    Node& startNode = nodes_[static_cast<std::size_t>(startIndex)];
    startNode.cost = 0.0f;
    startNode.parent = -1;
    startNode.seen = searchId_;
    Push(Heuristic(startIndex % width_, startIndex / width_), startIndex);
    reached_ = startIndex;
    reachedH_ = std::numeric_limits<float>::infinity();
    cellPath_.clear();
    running_ = true;
    searched_ = true;
    return true;
}

bool NavPathFinder::Run(const NavRaster& raster, int maxExpansions) {
    const std::uint8_t* cells = raster.Cells();
    const int w = width_;
    const int h = raster.Height();
    for (int expanded = 0; running_ && expanded < maxExpansions;) {
        if (open_.empty()) {
            running_ = false;
            break;
        }
        const int index = Pop();
        Node& node = nodes_[static_cast<std::size_t>(index)];
        if (node.closed == searchId_) {
            continue;
        }
        node.closed = searchId_;
        ++expanded;
        ++lastExpansions_;
        const int x = index % w;
        const int z = index / w;
        const float hNow = Heuristic(x, z);
        if (hNow < reachedH_) {
            reachedH_ = hNow;
            reached_ = index;
        }
        if (index == goalIndex_) {
            found_ = true;
            running_ = false;
            break;
        }
        // Away from the window's edge the neighbours need no bounds checks.
        const bool inner = x > 0 && z > 0 && x < w - 1 && z < h - 1;
        const auto open = [&](int dx, int dz) {
            return inner ? cells[index + dz * w + dx] != 0 : raster.IsWalkable(x + dx, z + dz);
        };
        const float g = node.cost;
        const bool east = open(1, 0);
        const bool west = open(-1, 0);
        const bool north = open(0, 1);
        const bool south = open(0, -1);
        if (east) Relax(index + 1, x + 1, z, g + 1.0f, index);
        if (west) Relax(index - 1, x - 1, z, g + 1.0f, index);
        if (north) Relax(index + w, x, z + 1, g + 1.0f, index);
        if (south) Relax(index - w, x, z - 1, g + 1.0f, index);
        // Diagonals only past two open sides: a ship never cuts a corner.
        if (east && north && open(1, 1)) Relax(index + w + 1, x + 1, z + 1, g + Diagonal, index);
        if (east && south && open(1, -1)) Relax(index - w + 1, x + 1, z - 1, g + Diagonal, index);
        if (west && north && open(-1, 1)) Relax(index + w - 1, x - 1, z + 1, g + Diagonal, index);
        if (west && south && open(-1, -1)) Relax(index - w - 1, x - 1, z - 1, g + Diagonal, index);
    }
    return !running_;
}

NavPathStatus NavPathFinder::Finish(const NavRaster& raster, std::vector<glm::vec2>& corners, std::size_t maxCorners) {
    corners.clear();
    running_ = false;
    if (maxCorners == 0) {
        return NavPathStatus::Failed;
    }
    if (!searched_) {
        return status_;
    }
    searched_ = false;
    for (int index = found_ ? goalIndex_ : reached_; index >= 0; index = nodes_[static_cast<std::size_t>(index)].parent) {
        cellPath_.push_back(index);
    }
    std::reverse(cellPath_.begin(), cellPath_.end());
    bool truncated = false;
    Smooth(raster, start_, goal_, found_ && goalCellIsGoal_, corners, maxCorners, truncated);
    cellPath_.clear();
    return found_ && !truncated && !walledOff_ ? NavPathStatus::Found : NavPathStatus::Partial;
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
    // Greedy string pulling: from each corner, skip every turn still in
    // sight; when even the next turn is hidden (the start sits off the cell
    // centres), creep along the cells towards it instead.
    glm::vec2 anchor = start;
    std::size_t k = 0;
    std::size_t t = 0;
    while (k < last) {
        while (turns_[t] <= k) {
            ++t;
        }
        std::size_t target = 0;
        std::size_t seen = t;
        while (seen < turns_.size() && LineOfSight(raster, anchor, centre(turns_[seen]))) {
            target = turns_[seen];
            ++seen;
        }
        if (seen == t) {
            target = k + 1;
            while (target < turns_[t] && LineOfSight(raster, anchor, centre(target + 1))) {
                ++target;
            }
        }
        if (corners.size() == maxCorners) {
            truncated = true;
            return;
        }
        anchor = centre(target);
        corners.push_back(anchor);
        k = target;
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
