// Helpers for the packed vertex colours (red in the lowest byte) the UI
// geometry writes.
#pragma once

#include <cstdint>

#include "engine/render/UiVertex.h"

namespace engine {

// 0xRRGGBB as designers write it, plus an alpha.
inline constexpr std::uint32_t RgbHex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return PackRgba(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                    static_cast<std::uint8_t>(rgb), alpha);
}

inline constexpr std::uint8_t AlphaOf(std::uint32_t rgba) { return static_cast<std::uint8_t>(rgba >> 24); }

inline constexpr std::uint32_t WithAlpha(std::uint32_t rgba, std::uint8_t alpha) {
    return (rgba & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
}

// Multiplies the alpha by `factor` (clamped to 0..1).
inline std::uint32_t ScaleAlpha(std::uint32_t rgba, float factor) {
    const float f = factor < 0.0f ? 0.0f : (factor > 1.0f ? 1.0f : factor);
    return WithAlpha(rgba, static_cast<std::uint8_t>(static_cast<float>(AlphaOf(rgba)) * f + 0.5f));
}

// Per-channel blend from `a` (t = 0) to `b` (t = 1).
inline std::uint32_t LerpRgba(std::uint32_t a, std::uint32_t b, float t) {
    const float f = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFFu);
        const float cb = static_cast<float>((b >> shift) & 0xFFu);
        out |= static_cast<std::uint32_t>(ca + (cb - ca) * f + 0.5f) << shift;
    }
    return out;
}

// Multiplies the colour channels by `factor` (a darker or lighter shade),
// keeping alpha.
inline std::uint32_t Shade(std::uint32_t rgba, float factor) {
    std::uint32_t out = rgba & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        float c = static_cast<float>((rgba >> shift) & 0xFFu) * factor;
        c = c > 255.0f ? 255.0f : (c < 0.0f ? 0.0f : c);
        out |= static_cast<std::uint32_t>(c + 0.5f) << shift;
    }
    return out;
}

}  // namespace engine
