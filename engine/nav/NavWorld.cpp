// Sea tiles, their layouts, and the lazily composed window of cells.
#include "engine/nav/NavWorld.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace engine {

namespace {

// A 3x3 sea of 4096-cell tiles is far below this; tiles scattered further
// apart than any sea would put them are a data error.
constexpr long long MaxRasterCells = 1LL << 26;

}  // namespace

NavWorld::NavWorld(const NavGridSettings& settings) : settings_(settings) {
    // A grid built with no islands is used only to learn the lattice that these settings give. A
    // size of 1 for an empty probe keeps later divisions by cellSize_ finite.
    const NavGrid probe = NavGrid::Build(settings, {});
    cellsPerSide_ = probe.CellsPerSide();
    cellSize_ = probe.Empty() ? 1.0f : probe.CellSize();
}

NavLayoutId NavWorld::AddLayout(std::span<const IslandShape> islands) {
    // The id is the layout's index in layouts_, so entries must keep their order for the ids held
    // in tileLayouts_ to stay right.
    layouts_.push_back(NavGrid::Build(settings_, islands));
    return static_cast<NavLayoutId>(layouts_.size() - 1);
}

NavTileId NavWorld::AddTile(glm::vec2 centre, std::span<const NavLayoutId> layouts, int shownIndex) {
    Tile tile;
    // tileLayouts_ is one flat list shared by the tiles, and each tile owns the run of layoutCount
    // entries from firstLayout. Skipped ids leave no gap, so shownIndex counts accepted layouts:
    // with two layouts known, {0, 9, 1} makes index 1 mean layout 1.
    tile.firstLayout = static_cast<int>(tileLayouts_.size());
    for (NavLayoutId layout : layouts) {
        if (layout < 0 || layout >= LayoutCount()) {
            Debug::Log("Nav: tile ignores unknown layout " + std::to_string(layout));
            continue;
        }
        tileLayouts_.push_back(layout);
    }
    tile.layoutCount = static_cast<int>(tileLayouts_.size()) - tile.firstLayout;
    if (tile.layoutCount == 0) {
        Debug::Log("Nav: tile has no island layout; it is not walkable");
    }
    // The tile must be stored before MoveTile and ShowLayout, which look it up by id, and placed
    // before ShowLayout, which records a change around its centre.
    tiles_.push_back(tile);
    const NavTileId id = static_cast<NavTileId>(tiles_.size() - 1);
    if (!MoveTile(id, centre)) {
        PlaceTile(tiles_.back(), {0.0f, 0.0f});
    }
    if (tile.layoutCount > 0) {
        ShowLayout(id, shownIndex);
    }
    return id;
}

bool NavWorld::ValidTile(NavTileId tile) const { return tile >= 0 && tile < TileCount(); }

void NavWorld::PlaceTile(Tile& tile, glm::vec2 centre) {
    tile.centre = centre;
    if (cellsPerSide_ == 0) {
        // Settings no grid could be made from (logged then): no cell lattice,
        // and a tile size that may not even fit a cell index.
        tile.cellX = 0;
        tile.cellZ = 0;
        return;
    }
    // The tile's -x/-z corner in cells: with tileSize 64 and cellSize 0.5, a centre of (64, 0)
    // gives (32, -32) / 0.5 = (64, -64).
    const glm::vec2 corner = (centre - glm::vec2(settings_.tileSize * 0.5f)) / cellSize_;
    const glm::vec2 snapped = glm::round(corner);
    // Tiles that sit off the cell lattice are snapped to it; the sea's tiles
    // sit at whole multiples of their size, so this only catches bad data.
    if (glm::any(glm::greaterThan(glm::abs(corner - snapped), glm::vec2(1e-3f)))) {
        Debug::Log("Nav: tile at (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) +
                   ") is off the cell lattice; snapped to the nearest cell");
    }
    tile.cellX = static_cast<int>(snapped.x);
    tile.cellZ = static_cast<int>(snapped.y);
}

bool NavWorld::MoveTile(NavTileId tile, glm::vec2 centre) {
    if (!ValidTile(tile)) {
        Debug::Log("Nav: cannot move unknown tile " + std::to_string(tile));
        return false;
    }
    // Keeps every cell index of the tile inside an int.
    const float limit = cellSize_ * 1.0e8f;
    // NaN needs the isfinite test, since it compares false against the limit.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || std::abs(centre.x) > limit ||
        std::abs(centre.y) > limit) {
        Debug::Log("Nav: tile " + std::to_string(tile) + " not moved, position out of range");
        return false;
    }
    Tile& t = tiles_[static_cast<std::size_t>(tile)];
    // Recorded on both sides of the move, because the area left behind changes as much as the area
    // now covered. Both calls must precede the version step, as RecordChange stamps version_ + 1.
    RecordChange(t);
    PlaceTile(t, centre);
    RecordChange(t);
    ++version_;
    rasterDirty_ = true;
    return true;
}

bool NavWorld::ShowLayout(NavTileId tile, int layoutIndex) {
    if (!ValidTile(tile)) {
        Debug::Log("Nav: cannot change the layout of unknown tile " + std::to_string(tile));
        return false;
    }
    Tile& t = tiles_[static_cast<std::size_t>(tile)];
    // The index counts within the tile's own list and is not a NavLayoutId.
    if (layoutIndex < 0 || layoutIndex >= t.layoutCount) {
        Debug::Log("Nav: tile " + std::to_string(tile) + " has no layout " + std::to_string(layoutIndex));
        return false;
    }
    t.shown = layoutIndex;
    RecordChange(t);
    ++version_;
    rasterDirty_ = true;
    return true;
}

void NavWorld::RecordChange(const Tile& tile) {
    const float half = settings_.tileSize * 0.5f;
    // A ring: historyNext_ counts every record made, and its remainder picks the slot, so a new
    // record overwrites the oldest once the ring is full.
    Change& change = history_[historyNext_ % HistorySize];
    change.version = version_ + 1;
    change.min = tile.centre - glm::vec2(half);
    change.max = tile.centre + glm::vec2(half);
    ++historyNext_;
}

bool NavWorld::ChangedSince(std::uint32_t version, glm::vec2 min, glm::vec2 max) const {
    if (version == version_) {
        return false;
    }
    const std::size_t kept = std::min(historyNext_, HistorySize);
    if (kept == 0) {
        return true;
    }
    // If HistorySize were 4 and historyNext_ 10, the oldest record would sit in slot 6 % 4 = 2 and
    // the newest in slot 9 % 4 = 1.
    const Change& oldest = history_[(historyNext_ - kept) % HistorySize];
    if (oldest.version > version + 1) {
        return true;
    }
    // Newest first, so the first record no newer than the caller's version ends the scan. Boxes
    // that merely touch count as overlapping.
    for (std::size_t i = 0; i < kept; ++i) {
        const Change& change = history_[(historyNext_ - 1 - i) % HistorySize];
        if (change.version <= version) {
            break;
        }
        if (change.min.x <= max.x && change.max.x >= min.x && change.min.y <= max.y && change.max.y >= min.y) {
            return true;
        }
    }
    return false;
}

int NavWorld::TileLayoutCount(NavTileId tile) const {
    return ValidTile(tile) ? tiles_[static_cast<std::size_t>(tile)].layoutCount : 0;
}

glm::vec2 NavWorld::TileCentre(NavTileId tile) const {
    return ValidTile(tile) ? tiles_[static_cast<std::size_t>(tile)].centre : glm::vec2(0.0f);
}

const NavGrid* NavWorld::Layout(NavLayoutId layout) const {
    return layout >= 0 && layout < LayoutCount() ? &layouts_[static_cast<std::size_t>(layout)] : nullptr;
}

const NavGrid* NavWorld::ShownGrid(const Tile& tile) const {
    if (tile.layoutCount == 0) {
        return nullptr;
    }
    // Two lookups: the tile's run in tileLayouts_ gives a layout id, which picks the grid. With
    // firstLayout 3 and shown 1, entry 4 is read.
    const NavGrid& grid = layouts_[static_cast<std::size_t>(tileLayouts_[static_cast<std::size_t>(tile.firstLayout + tile.shown)])];
    return grid.Empty() ? nullptr : &grid;
}

bool NavWorld::IsWalkable(glm::vec2 worldXZ) const {
    if (cellsPerSide_ == 0 || !std::isfinite(worldXZ.x) || !std::isfinite(worldXZ.y)) {
        return false;
    }
    // Doubles hold cell numbers too large for an int; the casts below come only after the range
    // check has passed.
    const double cx = std::floor(static_cast<double>(worldXZ.x) / cellSize_);
    const double cz = std::floor(static_cast<double>(worldXZ.y) / cellSize_);
    for (const Tile& tile : tiles_) {
        const double lx = cx - tile.cellX;
        const double lz = cz - tile.cellZ;
        if (lx < 0.0 || lz < 0.0 || lx >= cellsPerSide_ || lz >= cellsPerSide_) {
            continue;
        }
        const NavGrid* grid = ShownGrid(tile);
        // The first tile covering the point decides, even when its cell is blocked.
        return grid != nullptr && grid->IsWalkableCell(static_cast<int>(lx), static_cast<int>(lz));
    }
    return false;
}

const NavRaster& NavWorld::Raster() {
    // However many tiles change between two calls, the window is composed once. It is rebuilt in
    // place, so a reference from an earlier call sees the new cells, and a search being run in
    // slices must not span a rebuild.
    if (rasterDirty_) {
        RebuildRaster();
    }
    return raster_;
}

void NavWorld::RebuildRaster() {
    // Cleared before the early returns, so a sea that is too spread out is logged once per change
    // and not on every call.
    rasterDirty_ = false;
    if (tiles_.empty() || cellsPerSide_ == 0) {
        raster_.Reset(cellSize_, 0, 0, 0, 0);
        return;
    }
    int minX = INT_MAX;
    int minZ = INT_MAX;
    int maxX = INT_MIN;
    int maxZ = INT_MIN;
    for (const Tile& tile : tiles_) {
        minX = std::min(minX, tile.cellX);
        minZ = std::min(minZ, tile.cellZ);
        // The maximum is one past the last cell: 128-cell tiles at -64 and 64 give -64 to 192, a
        // width of 256. Gaps between tiles stay blocked, as Reset leaves them.
        maxX = std::max(maxX, tile.cellX + cellsPerSide_);
        maxZ = std::max(maxZ, tile.cellZ + cellsPerSide_);
    }
    // Multiplied in 64 bits, since two widths that fit an int can have a product that does not.
    // The empty window set below makes NavPathFinder::Begin return false.
    const long long area = static_cast<long long>(maxX - minX) * static_cast<long long>(maxZ - minZ);
    if (area > MaxRasterCells) {
        Debug::Log("Nav: sea tiles spread over " + std::to_string(area) +
                   " cells, too far apart to search; agents steer straight");
        raster_.Reset(cellSize_, 0, 0, 0, 0);
        return;
    }
    raster_.Reset(cellSize_, minX, minZ, maxX - minX, maxZ - minZ);
    // Backwards, so where tiles overlap the first one added is written last.
    for (auto it = tiles_.rbegin(); it != tiles_.rend(); ++it) {
        if (const NavGrid* grid = ShownGrid(*it)) {
            raster_.Blit(*grid, it->cellX, it->cellZ);
        }
    }
    // Last, because it reads the finished cells. Without it every region would stay 0, and a path
    // search could not tell a walled-off goal from one in the start's own water.
    raster_.LabelRegions();
}

}  // namespace engine
