// An image: a sprite (a rectangle inside a texture, in texels) or, with no
// sprite, a procedural panel with rounded corners, outline and shadow.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Material;

// EdgeGlow draws only a glow inside the image's edge, `outlineWidth` deep,
// in `color` (a vignette when the image covers the screen).
enum class ImageShape { Rect, RoundedRect, Disc, EdgeGlow };
enum class ImageFill { Simple, FilledHorizontal };

class Image : public Graphic {
public:
    std::string sprite;               // PNG resource path ("UI/ButtonAtlas"); empty: a panel
    // x y width height in texels, x and y of its bottom-left corner counted
    // from the texture's bottom-left; zero size: the whole texture.
    Vec4 spriteRect{0, 0, 0, 0};
    Vec2 textureSize{0, 0};           // texels; zero: read from the file when needed
    // While set, the sprite is drawn with this material's shader and
    // properties instead of the plain UI look, in its place in draw order.
    std::shared_ptr<Material> material;
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0;
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 0.6f};
    bool shadow = false;
    // A vertical gradient: the colour at the bottom, `color` at the top.
    bool gradient = false;
    Color gradientBottom{1, 1, 1, 1};
    ImageFill fill = ImageFill::Simple;
    float fillAmount = 1;
    // An icon drawn procedurally inside the image ("coin", "ship", "heart",
    // "check", "close", "play"). On a plain rectangle the icon alone is drawn
    // in `color`; on a panel or disc it is drawn over it in `iconColor`.
    std::string icon;
    Color iconColor{1, 1, 1, 1};

    // The sprite's rectangle in a texture of `texture` texels.
    Vec4 SpriteRectIn(Vec2 texture) const {
        if (spriteRect.z > 0 && spriteRect.w > 0) return spriteRect;
        return {0, 0, texture.x, texture.y};
    }

    static void DeclareFields(FieldTable<Image>& f) {
        f.Field("sprite", &Image::sprite).Field("spriteRect", &Image::spriteRect).Field("textureSize", &Image::textureSize);
        f.Field("shape", &Image::shape).Field("cornerRadius", &Image::cornerRadius);
        f.Field("outlineWidth", &Image::outlineWidth).Field("outlineColor", &Image::outlineColor);
        f.Field("shadow", &Image::shadow).Field("gradient", &Image::gradient).Field("gradientBottom", &Image::gradientBottom);
        f.Field("fill", &Image::fill).Field("fillAmount", &Image::fillAmount).Field("icon", &Image::icon);
        f.Field("iconColor", &Image::iconColor);
    }
};

}  // namespace engine
