// The PNG textures UI sprites are cut from, decoded once per resource path
// and kept for the run, and the texture coordinates of a sprite's rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/draw/UiRect.h"

namespace engine {

class Image;

struct SpriteTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

class SpriteTextures {
public:
    static SpriteTextures& Instance();

    // Null for a missing or damaged file, which is logged the first time only.
    const SpriteTexture* Get(const std::string& path);
    // The image's texture size: its own field when set, else the file's;
    // zero when neither is known.
    Vec2 TextureSizeOf(const Image& image);
    // Forgets every texture (content folders change between test runs).
    void Clear() { textures_.clear(); }

    // Texture coordinates (0..1, v down from the top row) of a sprite
    // rectangle given in texels from the texture's bottom-left.
    static UiRect UvOf(Vec4 spriteRect, Vec2 textureSize);

private:
    // Keyed by content folder and path; null entries remember failures.
    std::unordered_map<std::string, std::unique_ptr<SpriteTexture>> textures_;
};

}  // namespace engine
