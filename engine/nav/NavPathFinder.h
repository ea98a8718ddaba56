// Path searches on the sea's composed cells: A* with 8 neighbours that never
// cuts a blocked corner, then string-pulled into a few corner points. Its
// buffers are kept between searches, so planning allocates nothing once warm.
#pragma once

#include "engine/nav/NavRaster.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

enum class NavPathStatus {
    Found,    // the corners end at the goal
    Partial,  // the goal is walled off, too far for the search budget, or
              // the corners ran out: they end at the reachable cell nearest
              // it (none when no water of the start's lies near the goal)
    Failed,   // no walkable cell near the start
};

class NavPathFinder {
public:
    // Fills `corners` (world XZ, the start excluded) with at most maxCorners
    // points; stops after maxExpansions cells. A goal on an island or off the
    // sea is replaced by the nearest walkable cell around it.
    NavPathStatus FindPath(const NavRaster& raster, glm::vec2 start, glm::vec2 goal, int maxExpansions,
                           std::vector<glm::vec2>& corners, std::size_t maxCorners);
    // The same search in slices, so a long one can be spread over frames:
    // Begin (false when there is nothing to search), Run as often as wanted
    // (true once finished), then Finish for the corners. The raster must not
    // change in between.
    bool Begin(const NavRaster& raster, glm::vec2 start, glm::vec2 goal);
    bool Run(const NavRaster& raster, int maxExpansions);
    NavPathStatus Finish(const NavRaster& raster, std::vector<glm::vec2>& corners, std::size_t maxCorners);
    bool Running() const { return running_; }

    // Sizes the search buffers for a raster of `cellCount` cells, so the
    // first search on it allocates nothing (searches grow them otherwise).
    void Reserve(int cellCount);

    // Cells expanded by the current or last search, for budgeting.
    int LastExpansions() const { return lastExpansions_; }

    // True when the segment crosses only walkable cells (both cells at a
    // corner it passes exactly through must be walkable).
    static bool LineOfSight(const NavRaster& raster, glm::vec2 from, glm::vec2 to);
    // The walkable cell nearest (x, z) within `radius` cells, as an index,
    // or -1; with a region, only cells of that stretch of water count.
    static int NearestWalkable(const NavRaster& raster, int x, int z, int radius, std::uint32_t region = 0);

private:
    struct Node {
        float cost;
        int parent;
        std::uint32_t seen;    // the search that last reached it
        std::uint32_t closed;  // the search that last expanded it
    };
    struct Open {
        float priority;
        int index;
    };

    void Prepare(int cellCount);
    float Heuristic(int x, int z) const;
    void Push(float priority, int index);
    int Pop();
    void Relax(int index, int x, int z, float cost, int parent);
    void Smooth(const NavRaster& raster, glm::vec2 start, glm::vec2 goal, bool reachedGoal,
                std::vector<glm::vec2>& corners, std::size_t maxCorners, bool& truncated);

    std::vector<Node> nodes_;
    std::vector<Open> open_;
    std::vector<int> cellPath_;
    std::vector<std::size_t> turns_;
    std::uint32_t searchId_ = 0;
    int width_ = 0;
    int goalX_ = 0;
    int goalZ_ = 0;
    int lastExpansions_ = 0;

    // The search under way.
    glm::vec2 start_{0.0f};
    glm::vec2 goal_{0.0f};
    int goalIndex_ = -1;
    int reached_ = -1;
    float reachedH_ = 0.0f;
    bool walledOff_ = false;
    bool goalCellIsGoal_ = false;
    bool found_ = false;
    bool running_ = false;
    bool searched_ = false;  // Begin set a search up that Finish has not read
    NavPathStatus status_ = NavPathStatus::Failed;
};

}  // namespace engine
