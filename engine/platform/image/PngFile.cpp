// PNG reading and writing through stb_image and stb_image_write (libstb).
#include "engine/platform/image/PngFile.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine {

// Moves pictures between memory and PNG, always as four bytes a pixel with no padding between
// rows. Write and Encode refuse a picture whose pixel count does not fit its size, because stb
// reads width * height * 4 bytes on trust. Failures are logged and returned as false.
bool PngFile::Write(const std::string& path, const ImageRgba& image) {
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        Debug::Log("PngFile: not writing " + path + ": image size does not match its pixels");
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
        Debug::Log("PngFile: could not write " + path);
        return false;
    }
    return true;
}

bool PngFile::Encode(const ImageRgba& image, std::vector<std::uint8_t>& png) {
    png.clear();
    // Widened before multiplying, as 30000 x 20000 x 4 is 2.4 billion and overflows an int. The
    // sign needs its own test below: -1 x -1 would pass as one pixel.
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        Debug::Log("PngFile: not encoding a picture whose size does not match its pixels");
        return false;
    }
    // stb may hand over the file in several pieces, so each is added at the end. It takes a plain
    // function pointer, which rules out a capture; the vector travels as `context`.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
        Debug::Log("PngFile: could not encode a picture");
        png.clear();
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, ImageRgba& image) {
    image = ImageRgba{};
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb convert to RGBA, while `channels` still reports the file's own count:
    // a 100 x 50 RGB file gives 3 there but 20000 bytes of data.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        Debug::Log("PngFile: could not read " + path + ": " + stbi_failure_reason());
        return false;
    }
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    // The buffer is stb's own, released only after the copy.
    stbi_image_free(data);
    return true;
}

}  // namespace engine
