// The walkable cells of the whole sea as one window of world cells, composed
// from the tiles where they currently sit, so path searches and sight lines
// read one array instead of asking every tile.
#pragma once

#include "engine/nav/NavGrid.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class NavRaster {
public:
    // Clears to a blocked window of width x height cells whose first cell is
    // world cell (originX, originZ). Keeps its storage when it shrinks.
    void Reset(float cellSize, int originX, int originZ, int width, int height);
    // Copies a tile's grid in with its -x/-z corner at world cell (cellX, cellZ).
    void Blit(const NavGrid& grid, int cellX, int cellZ);
    // Numbers the separate stretches of water (cells joined through their
    // sides, which is how a ship that never cuts a corner can move), so a
    // search can tell at once that a goal lies in a lagoon it cannot enter.
    void LabelRegions();

    float CellSize() const { return cellSize_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int CellCount() const { return width_ * height_; }
    int Index(int x, int z) const { return z * width_ + x; }

    // Window cells; outside the window is blocked.
    bool IsWalkable(int x, int z) const {
        return x >= 0 && z >= 0 && x < width_ && z < height_ &&
               cells_[static_cast<std::size_t>(Index(x, z))] != 0;
    }
    // Row-major cells, 1 walkable, 0 blocked, for the search's inner loop.
    const std::uint8_t* Cells() const { return cells_.data(); }
    bool IsWalkableIndex(int index) const { return cells_[static_cast<std::size_t>(index)] != 0; }
    bool IsWalkableAt(glm::vec2 world) const {
        int x = 0;
        int z = 0;
        return CellOf(world, x, z) && IsWalkable(x, z);
    }
    // Where a step from `from` ends when the shore is in the way: the whole
    // step over open water, else the step turned along the shore by the
    // least angle that keeps it afloat (shortened to its share along that
    // heading, never below a third), else `from` (a ship boxed in).
    glm::vec2 Slide(glm::vec2 from, glm::vec2 step) const;

    // The stretch of water a cell belongs to; 0 for blocked cells.
    std::uint32_t Region(int index) const { return regions_[static_cast<std::size_t>(index)]; }

    // The window cell under a world point; false (and a clamped cell) outside.
    bool CellOf(glm::vec2 world, int& x, int& z) const;
    // A world point in window cell units: cell (x, z) spans [x, x+1) x [z, z+1).
    glm::vec2 CellSpace(glm::vec2 world) const {
        return world / cellSize_ - glm::vec2(static_cast<float>(originX_), static_cast<float>(originZ_));
    }
    glm::vec2 CellCentre(int x, int z) const {
        return {(static_cast<float>(originX_ + x) + 0.5f) * cellSize_,
                (static_cast<float>(originZ_ + z) + 0.5f) * cellSize_};
    }

private:
    float cellSize_ = 1.0f;
    int originX_ = 0;
    int originZ_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> cells_;
    struct Run {
        int z;
        int x0;  // first walkable cell
        int x1;  // one past the last
        int parent;
    };
    int Root(int run);

    std::vector<std::uint32_t> regions_;
    std::vector<Run> runs_;
};

}  // namespace engine
