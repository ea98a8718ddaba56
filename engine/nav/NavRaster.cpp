// Composing tile grids into the sea's window of world cells.
#include "engine/nav/NavRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

glm::vec2 NavRaster::Slide(glm::vec2 from, glm::vec2 step) const {
    if (IsWalkableAt(from + step)) {
        return from + step;
    }
    // Turned by up to a right angle, a ship keeps at least a third of its
    // way: head on into a coast it creeps along it rather than freezing.
    constexpr int Turns = 9;
    constexpr float TurnStep = 10.0f * 3.14159265f / 180.0f;
    constexpr float LeastShare = 0.3f;
    for (int k = 1; k <= Turns; ++k) {
        const float angle = TurnStep * static_cast<float>(k);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float share = std::max(c, LeastShare);
        for (const float side : {1.0f, -1.0f}) {
            const glm::vec2 turned{(step.x * c - side * step.y * s) * share, (side * step.x * s + step.y * c) * share};
            if (IsWalkableAt(from + turned)) {
                return from + turned;
            }
        }
    }
    return from;
}

void NavRaster::Reset(float cellSize, int originX, int originZ, int width, int height) {
    cellSize_ = cellSize;
    originX_ = originX;
    originZ_ = originZ;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    regions_.assign(cells_.size(), 0);
}

int NavRaster::Root(int run) {
    while (runs_[static_cast<std::size_t>(run)].parent != run) {
        Run& r = runs_[static_cast<std::size_t>(run)];
        r.parent = runs_[static_cast<std::size_t>(r.parent)].parent;
        run = r.parent;
    }
    return run;
}

void NavRaster::LabelRegions() {
    // Rows are cut into runs of water; runs that share a column with a run
    // of the row below are joined (union-find). Far cheaper than flooding
    // cell by cell, which matters because this runs after every tile jump.
    std::fill(regions_.begin(), regions_.end(), 0);
    runs_.clear();
    // Room for a few islands' worth of runs per row up front, so later
    // layouts rarely need more.
    runs_.reserve(static_cast<std::size_t>(height_) * 16);
    std::size_t below = 0;  // first run of the previous row
    for (int z = 0; z < height_; ++z) {
        const std::size_t rowFirst = runs_.size();
        const std::uint8_t* row = cells_.data() + static_cast<std::size_t>(z) * static_cast<std::size_t>(width_);
        const std::uint8_t* end = row + width_;
        for (const std::uint8_t* p = row; p < end;) {
            const auto* first = static_cast<const std::uint8_t*>(std::memchr(p, 1, static_cast<std::size_t>(end - p)));
            if (first == nullptr) {
                break;
            }
            const auto* stop = static_cast<const std::uint8_t*>(std::memchr(first, 0, static_cast<std::size_t>(end - first)));
            if (stop == nullptr) {
                stop = end;
            }
            const int self = static_cast<int>(runs_.size());
            runs_.push_back({z, static_cast<int>(first - row), static_cast<int>(stop - row), self});
            p = stop;
        }
        for (std::size_t a = below, b = rowFirst; a < rowFirst && b < runs_.size();) {
            const Run& lower = runs_[a];
            const Run& upper = runs_[b];
            if (lower.x0 < upper.x1 && upper.x0 < lower.x1) {
                const int ra = Root(static_cast<int>(a));
                const int rb = Root(static_cast<int>(b));
                if (ra != rb) {
                    runs_[static_cast<std::size_t>(std::max(ra, rb))].parent = std::min(ra, rb);
                }
            }
            if (runs_[a].x1 < runs_[b].x1) {
                ++a;
            } else {
                ++b;
            }
        }
        below = rowFirst;
    }
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        const auto region = static_cast<std::uint32_t>(Root(static_cast<int>(i)) + 1);
        std::uint32_t* cells = regions_.data() + Index(run.x0, run.z);
        std::fill(cells, cells + (run.x1 - run.x0), region);
    }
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
