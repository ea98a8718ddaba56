// Screenshots and reference pictures as PNG files.
#pragma once

#include "engine/platform/ImageRgba.h"

#include <string>

namespace engine {

class PngFile {
public:
    static bool Write(const std::string& path, const ImageRgba& image);
    // False (and a log line) for a missing or damaged file; the image is then empty.
    static bool Read(const std::string& path, ImageRgba& image);
};

}  // namespace engine
