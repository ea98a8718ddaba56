// The uniform-grid broad phase, rebuilt each step by a counting sort of the
// cells into hash buckets.
#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Beyond this many cells from the origin a cell index would overflow; such
// far-off shapes go to the large list instead.
constexpr float kMaxCellCoordinate = 1.0e8f;

std::uint32_t HashCell(int x, int z) {
    return static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
}

}  // namespace

BroadPhaseGrid::BroadPhaseGrid(float cellSize, int largeSpan) : cellSize_(24.0f), largeSpan_(std::max(1, largeSpan)) {
    SetCellSize(cellSize);
    // Room for a heavy battle from the start (see PhysicsWorld).
    spans_.reserve(2048);
    entries_.reserve(8192);
    byGroup_.reserve(2048);
    bucketStart_.reserve(16384 + 1);
    cursor_.reserve(16384);
}

void BroadPhaseGrid::SetCellSize(float cellSize) {
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        Debug::Log("BroadPhaseGrid: cell size must be a positive number; keeping the previous size");
        return;
    }
    cellSize_ = cellSize;
}

void BroadPhaseGrid::FindPairs(std::span<const Aabb> bounds, std::vector<IndexPair>& pairs) {
    noLayers_.assign(bounds.size(), 0);
    FindPairs(bounds, noLayers_, CollisionMatrix{}, pairs);
}

void BroadPhaseGrid::FindPairs(std::span<const Aabb> bounds, std::span<const std::uint8_t> layers,
                               const CollisionMatrix& matrix, std::vector<IndexPair>& pairs) {
    pairs.clear();
    spans_.clear();
    large_.clear();
    if (layers.size() < bounds.size()) {
        Debug::Log("BroadPhaseGrid: fewer layers than bounds; the shapes without one are taken as on layer 0");
    }
    auto layerOf = [&layers](std::uint32_t i) -> int {
        return i < layers.size() && layers[i] < kCollisionLayerCount ? layers[i] : 0;
    };

    groupOfLayer_.fill(-1);
    std::uint32_t groupCount = 0;
    const float inv = 1.0f / cellSize_;
    std::size_t cellCount = 0;
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        const Aabb& b = bounds[i];
        const float fx0 = std::floor(b.min.x * inv);
        const float fz0 = std::floor(b.min.z * inv);
        const float fx1 = std::floor(b.max.x * inv);
        const float fz1 = std::floor(b.max.z * inv);
        const bool inRange = std::abs(fx0) < kMaxCellCoordinate && std::abs(fz0) < kMaxCellCoordinate &&
                             std::abs(fx1) < kMaxCellCoordinate && std::abs(fz1) < kMaxCellCoordinate;
        if (!inRange || fx1 - fx0 >= static_cast<float>(largeSpan_) || fz1 - fz0 >= static_cast<float>(largeSpan_)) {
            large_.push_back(i);
            continue;
        }
        const int layer = layerOf(i);
        if (groupOfLayer_[static_cast<std::size_t>(layer)] < 0) {
            groupOfLayer_[static_cast<std::size_t>(layer)] = static_cast<std::int8_t>(groupCount);
            layerOfGroup_[groupCount] = static_cast<std::uint8_t>(layer);
            ++groupCount;
        }
        const Span s{i,
                     static_cast<int>(fx0),
                     static_cast<int>(fz0),
                     static_cast<int>(fx1),
                     static_cast<int>(fz1),
                     static_cast<std::uint32_t>(groupOfLayer_[static_cast<std::size_t>(layer)])};
        spans_.push_back(s);
        cellCount += static_cast<std::size_t>((s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1));
    }
    for (std::uint32_t g = 0; g < groupCount; ++g) {
        groupMeets_[g] = 0;
        for (std::uint32_t h = 0; h < groupCount; ++h) {
            if (matrix.Meets(layerOfGroup_[g], layerOfGroup_[h])) groupMeets_[g] |= 1u << h;
        }
    }
    // The spans in group order: the counting sort below is stable, so the
    // entries of each bucket come out grouped by layer as well.
    groupStart_.fill(0);
    for (const Span& s : spans_) ++groupStart_[s.group + 1];
    for (std::uint32_t g = 1; g <= groupCount; ++g) groupStart_[g] += groupStart_[g - 1];
    byGroup_.resize(spans_.size());
    for (const Span& s : spans_) byGroup_[groupStart_[s.group]++] = s;

    // Twice as many buckets as occupied cells keeps hash collisions rare.
    const std::size_t bucketCount = std::bit_ceil(std::max<std::size_t>(64, cellCount * 2));
    const std::uint32_t mask = static_cast<std::uint32_t>(bucketCount - 1);
    bucketStart_.assign(bucketCount + 1, 0);
    for (const Span& s : byGroup_) {
        for (int z = s.z0; z <= s.z1; ++z) {
            for (int x = s.x0; x <= s.x1; ++x) {
                ++bucketStart_[(HashCell(x, z) & mask) + 1];
            }
        }
    }
    for (std::size_t b = 1; b <= bucketCount; ++b) {
        bucketStart_[b] += bucketStart_[b - 1];
    }
    entries_.resize(cellCount);
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (const Span& s : byGroup_) {
        for (int z = s.z0; z <= s.z1; ++z) {
            for (int x = s.x0; x <= s.x1; ++x) {
                entries_[cursor_[HashCell(x, z) & mask]++] = CellEntry{bounds[s.index], s.index, s.group, s.x0, s.z0, x, z};
            }
        }
    }
    auto pairUp = [&pairs](const CellEntry& ep, const CellEntry& eq) {
        if (!((eq.x == ep.x) & (eq.z == ep.z) & Overlaps(ep.bounds, eq.bounds))) {
            return;
        }
        // A pair sharing several cells is reported only from the first cell
        // of their shared range.
        if (std::max(ep.x0, eq.x0) != ep.x || std::max(ep.z0, eq.z0) != ep.z) {
            return;
        }
        pairs.push_back({std::min(ep.index, eq.index), std::max(ep.index, eq.index)});
    };
    // Within a bucket, each run of one layer is paired with itself and the
    // later runs whose layers meet it; runs that never meet are skipped
    // whole.
    std::array<std::uint32_t, kCollisionLayerCount + 1> runStart{};
    std::array<std::uint32_t, kCollisionLayerCount> runGroup{};
    for (std::size_t b = 0; b < bucketCount; ++b) {
        const std::uint32_t begin = bucketStart_[b];
        const std::uint32_t end = bucketStart_[b + 1];
        if (end - begin < 2) {
            continue;
        }
        std::uint32_t runs = 0;
        for (std::uint32_t p = begin; p < end; ++p) {
            if (p == begin || entries_[p].group != entries_[p - 1].group) {
                runStart[runs] = p;
                runGroup[runs] = entries_[p].group;
                ++runs;
            }
        }
        runStart[runs] = end;
        for (std::uint32_t i = 0; i < runs; ++i) {
            const std::uint32_t meets = groupMeets_[runGroup[i]];
            for (std::uint32_t j = i; j < runs; ++j) {
                if (((meets >> runGroup[j]) & 1u) == 0) {
                    continue;
                }
                for (std::uint32_t p = runStart[i]; p < runStart[i + 1]; ++p) {
                    const CellEntry& ep = entries_[p];
                    for (std::uint32_t q = i == j ? p + 1 : runStart[j]; q < runStart[j + 1]; ++q) {
                        pairUp(ep, entries_[q]);
                    }
                }
            }
        }
    }

    // A large shape (the sea) looks only at the groups of the layers it
    // meets: shells, not the crowd of range boxes and hulls. After the
    // scatter above, groupStart_[g] is where group g ends.
    for (std::size_t l = 0; l < large_.size(); ++l) {
        const std::uint32_t li = large_[l];
        const std::uint32_t meets = matrix.MaskOf(layerOf(li));
        for (std::uint32_t g = 0; g < groupCount; ++g) {
            if (((meets >> layerOfGroup_[g]) & 1u) == 0) continue;
            const std::uint32_t begin = g == 0 ? 0 : groupStart_[g - 1];
            for (std::uint32_t k = begin; k < groupStart_[g]; ++k) {
                const std::uint32_t si = byGroup_[k].index;
                if (Overlaps(bounds[li], bounds[si])) pairs.push_back({std::min(li, si), std::max(li, si)});
            }
        }
        for (std::size_t m = l + 1; m < large_.size(); ++m) {
            const std::uint32_t mi = large_[m];
            if (((meets >> layerOf(mi)) & 1u) != 0 && Overlaps(bounds[li], bounds[mi])) {
                pairs.push_back({std::min(li, mi), std::max(li, mi)});
            }
        }
    }
}

}  // namespace engine
