// A picture in memory: 8-bit RGBA rows from the top, as screenshots and
// reference images are compared and written.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct ImageRgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

}  // namespace engine
