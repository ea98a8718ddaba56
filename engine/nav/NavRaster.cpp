// Composing tile grids into the sea's window of world cells.
#include "engine/nav/NavRaster.h"

#include <algorithm>
#include <cstring>

namespace engine {

void NavRaster::Reset(float cellSize, int originX, int originZ, int width, int height) {
    cellSize_ = cellSize;
    originX_ = originX;
    originZ_ = originZ;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

void NavRaster::Blit(const NavGrid& grid, int cellX, int cellZ) {
    const int n = grid.CellsPerSide();
    const int x0 = std::max(0, cellX - originX_);
    const int x1 = std::min(width_, cellX - originX_ + n);
    if (x1 <= x0) {
        return;
    }
    for (int row = 0; row < n; ++row) {
        const int z = cellZ - originZ_ + row;
        if (z < 0 || z >= height_) {
            continue;
        }
        const std::uint8_t* source = grid.Row(row) + (x0 - (cellX - originX_));
        std::memcpy(cells_.data() + Index(x0, z), source, static_cast<std::size_t>(x1 - x0));
    }
}

bool NavRaster::CellOf(glm::vec2 world, int& x, int& z) const {
    const float fx = std::floor(world.x / cellSize_) - static_cast<float>(originX_);
    const float fz = std::floor(world.y / cellSize_) - static_cast<float>(originZ_);
    const bool inside = fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(width_) &&
                        fz < static_cast<float>(height_);
    x = static_cast<int>(std::clamp(fx, 0.0f, static_cast<float>(std::max(0, width_ - 1))));
    z = static_cast<int>(std::clamp(fz, 0.0f, static_cast<float>(std::max(0, height_ - 1))));
    return inside;
}

}  // namespace engine
