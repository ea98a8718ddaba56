// The walkable bitmap of one island layout on one sea tile: made once at
// scene load, then shown wherever the tile sits.
#pragma once

#include "engine/nav/IslandShape.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct NavGridSettings {
    float tileSize = 100.0f;  // side of a sea tile, metres
    float cellSize = 1.0f;    // side of one grid cell, metres
    float clearance = 0.0f;   // a ship's half-width kept from every shore
};

class NavGrid {
public:
    NavGrid() = default;

    // Rasterises the islands (tile-local XZ, the tile's centre at the origin).
    // A cell is blocked when its centre lies within `clearance` of an island.
    // Unusable settings give an empty grid (nothing walkable) and a log line;
    // a cell size that does not divide the tile is stretched until it does.
    static NavGrid Build(const NavGridSettings& settings, std::span<const IslandShape> islands);

    int CellsPerSide() const { return cellsPerSide_; }
    float CellSize() const { return cellSize_; }
    float TileSize() const { return tileSize_; }
    bool Empty() const { return cellsPerSide_ == 0; }

    // Cells are numbered from the tile's -x/-z corner; outside is not walkable.
    bool IsWalkableCell(int x, int z) const {
        return x >= 0 && z >= 0 && x < cellsPerSide_ && z < cellsPerSide_ &&
               cells_[static_cast<std::size_t>(z) * static_cast<std::size_t>(cellsPerSide_) +
                      static_cast<std::size_t>(x)] != 0;
    }
    bool IsWalkableLocal(glm::vec2 local) const;
    // One row of cells (1 walkable, 0 blocked), CellsPerSide() long.
    const std::uint8_t* Row(int z) const {
        return cells_.data() + static_cast<std::size_t>(z) * static_cast<std::size_t>(cellsPerSide_);
    }
    int WalkableCount() const;

private:
    int cellsPerSide_ = 0;
    float cellSize_ = 0.0f;
    float tileSize_ = 0.0f;
    std::vector<std::uint8_t> cells_;
};

}  // namespace engine
