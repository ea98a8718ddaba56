// One corner of a UI triangle, in screen pixels (origin top-left, y down),
// as the UI geometry hands it to the renderer. Three vertices per triangle.
#pragma once

#include <cstdint>

namespace engine {

struct UiVertex {
    float x, y;
    float u, v;
    std::uint32_t rgba;  // red in the lowest byte, as packed by PackRgba
};

inline constexpr std::uint32_t PackRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
}

}  // namespace engine
