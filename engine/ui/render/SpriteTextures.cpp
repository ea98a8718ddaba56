// Sprite texture decoding with stb_image.
#include "engine/ui/render/SpriteTextures.h"

#include <cstring>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"

namespace engine {

// Loads PNG files into RGBA memory on first request and turns sprite rectangles into texture
// coordinates. Get is the one place that reads files; TextureSizeOf falls back on it when an image
// carries no size. The cache owns the textures, so a returned pointer lasts until Clear.
SpriteTextures& SpriteTextures::Instance() {
    static SpriteTextures textures;
    return textures;
}

const SpriteTexture* SpriteTextures::Get(const std::string& path) {
    std::string key = Resources::ContentRoot() + "|" + path;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    // The null entry goes in before loading, so the early returns below leave it behind and a bad
    // path is neither searched nor logged again.
    std::unique_ptr<SpriteTexture>& slot = textures_[key];
    std::string file = Resources::Locate(path, ".png");
    if (file.empty()) {
        Debug::Log("UI texture not found: " + path + "; its images are drawn as panels");
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data || width <= 0 || height <= 0) {
        Debug::Log("UI texture unreadable: " + path + " (" + stbi_failure_reason() + "); its images are drawn as panels");
        if (data) stbi_image_free(data);
        return nullptr;
    }
    slot = std::make_unique<SpriteTexture>();
    slot->width = width;
    slot->height = height;
    slot->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::memcpy(slot->rgba.data(), data, slot->rgba.size());
    stbi_image_free(data);
    return slot.get();
}

Vec2 SpriteTextures::TextureSizeOf(const Image& image) {
    if (image.textureSize.x > 0 && image.textureSize.y > 0) return image.textureSize;
    if (image.sprite.empty()) return {0, 0};
    const SpriteTexture* t = Get(image.sprite);
    if (!t) return {0, 0};
    return {static_cast<float>(t->width), static_cast<float>(t->height)};
}

UiRect SpriteTextures::UvOf(Vec4 spriteRect, Vec2 textureSize) {
    if (!(textureSize.x > 0) || !(textureSize.y > 0)) return {0, 0, 1, 1};
    float u0 = spriteRect.x / textureSize.x;
    // Flips from a bottom-left origin to v running down: in a texture 256 high, a sprite at y 64
    // and 32 high starts at 1 - 96/256 = 0.625.
    float top = 1.0f - (spriteRect.y + spriteRect.w) / textureSize.y;
    return {u0, top, spriteRect.z / textureSize.x, spriteRect.w / textureSize.y};
}

}  // namespace engine
