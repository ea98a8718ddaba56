// Which collision layers meet. Every shape sits on one of 32 layers; a pair
// of shapes is looked at only when their layers meet, so whole families of
// pairs (one side's range boxes against each other) cost nothing. Without
// any setting every layer meets every layer.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

inline constexpr int kCollisionLayerCount = 32;

class CollisionMatrix {
public:
    CollisionMatrix() { masks_.fill(~0u); }

    static bool IsLayer(int layer) { return layer >= 0 && layer < kCollisionLayerCount; }

    // Symmetric: layer a meets b exactly when b meets a. Layers outside
    // 0..31 are ignored (the callers check and log).
    void SetMeet(int a, int b, bool meet) {
        if (!IsLayer(a) || !IsLayer(b)) return;
        if (meet) {
            masks_[a] |= Bit(b);
            masks_[b] |= Bit(a);
        } else {
            masks_[a] &= ~Bit(b);
            masks_[b] &= ~Bit(a);
        }
    }
    // Makes `layer` meet no layer at all, itself included.
    void Isolate(int layer) {
        for (int other = 0; other < kCollisionLayerCount; ++other) SetMeet(layer, other, false);
    }

    bool Meets(int a, int b) const { return IsLayer(a) && IsLayer(b) && (masks_[a] & Bit(b)) != 0; }
    // Bit b is set when `layer` meets layer b.
    std::uint32_t MaskOf(int layer) const { return IsLayer(layer) ? masks_[layer] : 0u; }

    bool operator==(const CollisionMatrix&) const = default;

private:
    static std::uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }
    std::array<std::uint32_t, kCollisionLayerCount> masks_{};
};

}  // namespace engine
