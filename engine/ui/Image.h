// An image: a sprite (a rectangle inside a texture, in texels) or, with no
// sprite, a procedural panel with rounded corners, outline and shadow.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageShape { Rect, RoundedRect, Disc };
enum class ImageFill { Simple, FilledHorizontal };

class Image : public Graphic {
public:
    std::string sprite;               // texture resource path; empty: a panel
    Vec4 spriteRect{0, 0, 0, 0};      // x y width height in texels; zero: the whole texture
    Vec2 textureSize{0, 0};           // texels; zero: known once loaded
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
