// Rasterising island footprints (with the ship's clearance) into a grid.
#include "engine/nav/NavGrid.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Past this a layout costs more memory than any sea tile of the game needs.
constexpr int MaxCellsPerSide = 4096;

}  // namespace

// Starts with every cell open, then for each island visits only the cells within its bounds plus
// clearance and blocks those whose centre is too near. Islands only ever block, so their order
// does not matter and they may overlap.
NavGrid NavGrid::Build(const NavGridSettings& settings, std::span<const IslandShape> islands) {
    NavGrid grid;
    const float ratio = settings.tileSize / settings.cellSize;
    // The finite test catches a zero cell size, and the sign tests catch two negative sizes, whose
    // ratio looks fine. The upper limit keeps the bitmap within 4096 * 4096 bytes.
    if (!std::isfinite(ratio) || settings.tileSize <= 0.0f || settings.cellSize <= 0.0f || ratio < 0.5f ||
        ratio > static_cast<float>(MaxCellsPerSide) || !std::isfinite(settings.clearance)) {
        Debug::Log("Nav: grid settings not usable (tile " + std::to_string(settings.tileSize) + ", cell " +
                   std::to_string(settings.cellSize) + ", clearance " + std::to_string(settings.clearance) +
                   "); the layout is not walkable");
        return grid;
    }
    // A 100 m tile with 3 m cells gives 33 cells of about 3.03 m, so the cells always fill the
    // tile exactly.
    const int n = std::max(1, static_cast<int>(std::lround(ratio)));
    grid.cellsPerSide_ = n;
    grid.tileSize_ = settings.tileSize;
    grid.cellSize_ = settings.tileSize / static_cast<float>(n);
    if (std::abs(grid.cellSize_ - settings.cellSize) > 1e-4f * settings.cellSize) {
        Debug::Log("Nav: cell size " + std::to_string(settings.cellSize) + " does not divide tile " +
                   std::to_string(settings.tileSize) + "; using " + std::to_string(grid.cellSize_));
    }
    grid.cells_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 1);

    const float clearance = std::max(0.0f, settings.clearance);
    const float half = settings.tileSize * 0.5f;
    const float cell = grid.cellSize_;
    for (const IslandShape& island : islands) {
        if (island.GetKind() == IslandShape::Kind::None) {
            continue;
        }
        const glm::vec2 lo = island.BoundsMin() - glm::vec2(clearance);
        const glm::vec2 hi = island.BoundsMax() + glm::vec2(clearance);
        // Adding half the tile moves the origin to its corner. On a 100 m tile with 1 m cells,
        // bounds of 8 to 16 give cells 58 to 66.
        const int x0 = std::clamp(static_cast<int>(std::floor((lo.x + half) / cell)), 0, n - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor((hi.x + half) / cell)), 0, n - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor((lo.y + half) / cell)), 0, n - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor((hi.y + half) / cell)), 0, n - 1);
        // For an island wholly outside, clamping still leaves a strip of border cells; this skips
        // measuring them.
        if (hi.x < -half || hi.y < -half || lo.x > half || lo.y > half) {
            continue;
        }
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 centre{-half + (static_cast<float>(x) + 0.5f) * cell,
                                       -half + (static_cast<float>(z) + 0.5f) * cell};
                if (island.Distance(centre) <= clearance) {
                    grid.cells_[static_cast<std::size_t>(z) * static_cast<std::size_t>(n) +
                                static_cast<std::size_t>(x)] = 0;
                }
            }
        }
    }
    return grid;
}

bool NavGrid::IsWalkableLocal(glm::vec2 local) const {
    if (Empty()) {
        return false;
    }
    const float half = tileSize_ * 0.5f;
    const float fx = std::floor((local.x + half) / cellSize_);
    const float fz = std::floor((local.y + half) / cellSize_);
    // Compared as floats before the cast, because converting a value out of int's range is
    // undefined. NaN fails the comparisons and so counts as outside. The floor keeps -0.5 from
    // being cut to cell 0.
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(cellsPerSide_) &&
          fz < static_cast<float>(cellsPerSide_))) {
        return false;
    }
    return IsWalkableCell(static_cast<int>(fx), static_cast<int>(fz));
}

int NavGrid::WalkableCount() const {
    // Cells hold only 0 or 1, so counting the ones is enough; an empty grid gives 0.
    return static_cast<int>(std::count(cells_.begin(), cells_.end(), std::uint8_t{1}));
}

}  // namespace engine
