// The broad phase: a uniform grid over the sea plane (x, z) that finds the
// pairs of bounds that overlap. Shapes wider than a few cells (the sea under
// the whole battle) are kept aside and tested against every other shape by
// bounds alone, so they never fill the grid.
//
// Each shape has a collision layer. Within a cell the shapes are grouped by
// layer and only groups whose layers meet are paired, so a crowd of shapes
// whose layers never meet (range boxes of one side) costs no pair tests.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Shapes.h"

namespace engine {

struct IndexPair {
    std::uint32_t first = 0;   // always the lower index
    std::uint32_t second = 0;
};

class BroadPhaseGrid {
public:
    // `largeSpan`: a shape covering more cells than this along x or z is
    // treated as large.
    explicit BroadPhaseGrid(float cellSize = 24.0f, int largeSpan = 4);

    void SetCellSize(float cellSize);
    float CellSize() const { return cellSize_; }

    // Writes each pair of overlapping bounds once into `pairs` (cleared
    // first). The order is unspecified. Buffers are kept between calls, so
    // a steady scene allocates nothing.
    void FindPairs(std::span<const Aabb> bounds, std::vector<IndexPair>& pairs);
    // The same for shapes on layers: `layers[i]` is the layer of bounds[i]
    // (0..31); only pairs whose layers meet in `matrix` are written.
    void FindPairs(std::span<const Aabb> bounds, std::span<const std::uint8_t> layers, const CollisionMatrix& matrix,
                   std::vector<IndexPair>& pairs);

private:
    struct Span {
        std::uint32_t index;
        int x0, z0, x1, z1;
        std::uint32_t group;  // the shape's layer among the layers in use
    };
    // A shape's bounds are copied into each of its cells so that the pair
    // loop reads one array front to back.
    struct CellEntry {
        Aabb bounds;
        std::uint32_t index;
        std::uint32_t group;
        int x0, z0;  // the first cell of the shape
        int x, z;    // this cell
    };

    float cellSize_;
    int largeSpan_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> large_;
    // The layers in use this call, numbered as groups, and for each group
    // the groups it meets (bit h: meets group h).
    std::array<std::int8_t, kCollisionLayerCount> groupOfLayer_{};
    std::array<std::uint8_t, kCollisionLayerCount> layerOfGroup_{};
    std::array<std::uint32_t, kCollisionLayerCount> groupMeets_{};
    std::array<std::uint32_t, kCollisionLayerCount + 1> groupStart_{};
    std::vector<Span> byGroup_;
    std::vector<std::uint8_t> noLayers_;
    std::vector<std::uint32_t> bucketStart_;
    std::vector<std::uint32_t> cursor_;
    std::vector<CellEntry> entries_;
};

}  // namespace engine
