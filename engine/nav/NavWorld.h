// The navigable sea: sea tiles placed in the world, each showing one of its
// island layouts. Tiles jump and swap layouts cheaply; the composed window of
// cells that searches read is rebuilt lazily, once, before the next search.
#pragma once

#include "engine/nav/IslandShape.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavRaster.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

using NavLayoutId = int;
using NavTileId = int;
constexpr int NavInvalidId = -1;

class NavWorld {
public:
    // Every layout and tile of this world shares the tile and cell size.
    explicit NavWorld(const NavGridSettings& settings);

    const NavGridSettings& Settings() const { return settings_; }

    // Rasterises one island layout (tile-local XZ); made once at scene load.
    NavLayoutId AddLayout(std::span<const IslandShape> islands);
    // A tile centred at `centre` (world XZ) that can show any of `layouts`.
    // Unknown layout ids are dropped with a log line; a tile left with none
    // is not walkable anywhere.
    NavTileId AddTile(glm::vec2 centre, std::span<const NavLayoutId> layouts, int shownIndex = 0);
    // The tile jumps: constant time, no allocation.
    bool MoveTile(NavTileId tile, glm::vec2 centre);
    // Shows the tile's layout at `layoutIndex` (a position in its layout list).
    bool ShowLayout(NavTileId tile, int layoutIndex);

    int TileCount() const { return static_cast<int>(tiles_.size()); }
    int LayoutCount() const { return static_cast<int>(layouts_.size()); }
    int TileLayoutCount(NavTileId tile) const;
    glm::vec2 TileCentre(NavTileId tile) const;
    const NavGrid* Layout(NavLayoutId layout) const;

    // Over a walkable cell of the tile under the point; off every tile is
    // not walkable. Where tiles overlap, the one added first decides.
    bool IsWalkable(glm::vec2 worldXZ) const;
    bool IsOnNavMesh(glm::vec3 position) const { return IsWalkable({position.x, position.z}); }

    // Raised by every jump and layout change.
    std::uint32_t Version() const { return version_; }
    // Whether anything inside [min, max] (world XZ) may have changed after
    // `version`; true when the history no longer reaches that far back.
    bool ChangedSince(std::uint32_t version, glm::vec2 min, glm::vec2 max) const;

    // The composed cells, rebuilt here if a tile changed since the last call.
    const NavRaster& Raster();

private:
    struct Tile {
        glm::vec2 centre{0.0f};
        int cellX = 0;  // world cell of the tile's -x/-z corner
        int cellZ = 0;
        int firstLayout = 0;  // into tileLayouts_
        int layoutCount = 0;
        int shown = 0;
    };
    struct Change {
        std::uint32_t version = 0;
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    static constexpr std::size_t HistorySize = 64;

    bool ValidTile(NavTileId tile) const;
    void PlaceTile(Tile& tile, glm::vec2 centre);
    void RecordChange(const Tile& tile);
    const NavGrid* ShownGrid(const Tile& tile) const;
    void RebuildRaster();

    NavGridSettings settings_;
    int cellsPerSide_ = 0;
    float cellSize_ = 1.0f;
    std::vector<NavGrid> layouts_;
    std::vector<NavLayoutId> tileLayouts_;
    std::vector<Tile> tiles_;
    std::array<Change, HistorySize> history_{};
    std::size_t historyNext_ = 0;
    std::uint32_t version_ = 0;
    bool rasterDirty_ = true;
    NavRaster raster_;
};

}  // namespace engine
