// Screenshots and reference pictures as PNG files.
#pragma once

#include "engine/platform/ImageRgba.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngFile {
public:
    static bool Write(const std::string& path, const ImageRgba& image);
    // The PNG file's bytes for `image`, made in memory.
    static bool Encode(const ImageRgba& image, std::vector<std::uint8_t>& png);
    // False (and a log line) for a missing or damaged file; the image is then empty.
    static bool Read(const std::string& path, ImageRgba& image);
};

}  // namespace engine
