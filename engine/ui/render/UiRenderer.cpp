// Canvas drawing.
#include "engine/ui/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/FontAtlas.h"
#include "engine/ui/draw/TextLayout.h"
#include "engine/ui/draw/UiColour.h"
#include "engine/ui/draw/UiPainter.h"
#include "engine/ui/draw/UiWidgetPainter.h"
#include "engine/ui/render/SpriteTextures.h"

namespace engine {
namespace {

// Turns the scene's canvases into one vertex array per pass and hands it to the renderer as runs
// that share a texture and material. Draw prepares the font, collects and sorts the canvases, and
// walks each with DrawTree, which passes tint and pressed state down to the children. The painter
// appends to the same vertex array that SwitchRun measures, so a run must be switched before the
// vertices meant for it are added. The glyph atlas run is the resting state, and code that leaves
// it has to return to it. Sprites and shaders are remembered by name, failures included.
std::uint32_t Pack(const Color& c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return PackRgba(b(c.r), b(c.g), b(c.b), b(c.a));
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The UI model's rectangles start at the bottom left; drawing starts top left.
UiRect ToDraw(const PixelRect& r) {
    // On a screen 1080 high, a rectangle at y 100 and 50 high gets its top edge at 1080 - 100 - 50
    // = 930.
    float h = static_cast<float>(Screen::height());
    return {r.x, h - r.y - r.height, r.width, r.height};
}

// Stops at the first enabled canvas on each branch: DrawTree walks everything below it, so
// collecting a nested canvas as well would draw its children twice. Below a disabled canvas the
// search goes on.
void FindCanvases(Transform& t, std::vector<Canvas*>& out) {
    if (!t.Owner().ActiveInHierarchy()) return;
    if (auto* c = t.Owner().GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) {
        out.push_back(c);
        return;
    }
    for (Transform* c : t.Children()) FindCanvases(*c, out);
}

TextStyle StyleOf(const Text& t, float scale, const Color& colour) {
    TextStyle s;
    s.face = t.bold ? FontFace::Bold : FontFace::Regular;
    s.size = t.fontSize * scale;
    s.colour = Pack(colour);
    // Alignment counts row by row through a three by three grid: 5 gives 5 % 3 = 2, right, and 5 /
    // 3 = 1, middle.
    int a = static_cast<int>(t.alignment);
    s.align = a % 3 == 0 ? TextAlign::Left : a % 3 == 1 ? TextAlign::Centre : TextAlign::Right;
    s.verticalAlign = a / 3 == 0 ? TextVerticalAlign::Top : a / 3 == 1 ? TextVerticalAlign::Middle : TextVerticalAlign::Bottom;
    s.wrap = true;
    s.bestFit = t.bestFit;
    s.minSize = 10.0f * scale;
    if (t.outline) {
        // The floor of one pixel keeps outlines visible on small screens, where 2.5 * scale would
        // drop below it; the shadow offset has the same floor.
        s.outlineWidth = std::max(1.0f, 2.5f * scale);
        // The outline fades with its text, so a fading label leaves no ghost.
        s.outlineColour = Pack({t.outlineColor.r, t.outlineColor.g, t.outlineColor.b,
                                t.outlineColor.a * std::clamp(colour.a, 0.0f, 1.0f)});
    }
    if (t.shadow) {
        s.shadowY = std::max(1.0f, 3.0f * scale);
        s.shadowColour = PackRgba(0, 0, 0, static_cast<std::uint8_t>(110 * std::clamp(colour.a, 0.0f, 1.0f)));
    }
    return s;
}

// Small icons drawn from shapes, sized to the image's rectangle.
void DrawIcon(UiPainter& p, const std::string& icon, const UiRect& r, std::uint32_t colour) {
    float cx = r.CentreX(), cy = r.CentreY(), s = std::min(r.width, r.height);
    if (icon == "coin") {
        UiWidgetPainter::Coin(p, cx, cy, s * 0.5f);
    } else if (icon == "heart" || icon == "repair") {
        // Both names share one shape, a plus sign made of two crossing bars.
        float a = s * 0.16f;
        p.RoundedRect({cx - a, cy - s * 0.42f, 2 * a, s * 0.84f}, a * 0.5f, colour);
        p.RoundedRect({cx - s * 0.42f, cy - a, s * 0.84f, 2 * a}, a * 0.5f, colour);
    } else if (icon == "ship") {
        p.RoundedRect({r.x + s * 0.05f, cy, r.width - s * 0.1f, s * 0.22f}, s * 0.1f, colour);
        p.Rect({cx - s * 0.18f, cy - s * 0.2f, s * 0.36f, s * 0.22f}, colour);
        p.Rect({cx - s * 0.04f, cy - s * 0.38f, s * 0.08f, s * 0.2f}, colour);
    } else if (icon == "check") {
        p.Disc(cx, cy, s * 0.5f, colour);
        // A tick of two thick strokes.
        auto stroke = [&](float x0, float y0, float x1, float y1, float w) {
            // Builds a thick line as a quad: the unit normal times half the width moves both ends
            // to either side, and a disc at each end rounds it. A zero length is refused above the
            // division.
            float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
            if (len <= 0) return;
            float nx = -dy / len * w * 0.5f, ny = dx / len * w * 0.5f;
            std::uint32_t white = RgbHex(0xFFFFFF);
            UiVertex a{x0 + nx, y0 + ny, 0, 0, white}, b{x1 + nx, y1 + ny, 0, 0, white};
            UiVertex c{x1 - nx, y1 - ny, 0, 0, white}, d{x0 - nx, y0 - ny, 0, 0, white};
            p.Triangle(a, b, c);
            p.Triangle(a, c, d);
            p.Disc(x0, y0, w * 0.5f, white);
            p.Disc(x1, y1, w * 0.5f, white);
        };
        float w = s * 0.12f;
        // The two strokes meet at the same point, where their round ends close the corner.
        stroke(cx - s * 0.22f, cy + s * 0.02f, cx - s * 0.06f, cy + s * 0.18f, w);
        stroke(cx - s * 0.06f, cy + s * 0.18f, cx + s * 0.24f, cy - s * 0.16f, w);
    } else if (icon == "close") {
        p.Disc(cx, cy, s * 0.5f, colour);
        p.RoundedRect({cx - s * 0.3f, cy - s * 0.06f, s * 0.6f, s * 0.12f}, s * 0.06f, RgbHex(0xFFFFFF));
    } else if (icon == "play") {
        UiVertex a{r.x + r.width * 0.3f, r.y + r.height * 0.2f, 0, 0, colour};
        UiVertex b{r.x + r.width * 0.3f, r.y + r.height * 0.8f, 0, 0, colour};
        UiVertex c{r.x + r.width * 0.8f, cy, 0, 0, colour};
        p.Triangle(a, b, c);
    } else if (icon.rfind("face", 0) == 0) {
        // A round face: eyes and a mouth in the colour; the variant sets the mood.
        float e = s * 0.09f;
        // Matching is by prefix, so a face name without a variant of its own still gets two round
        // eyes and the small mouth.
        bool wink = icon == "face-wink";
        p.Disc(cx - s * 0.17f, cy - s * 0.12f, e, colour);
        if (wink) {
            p.RoundedRect({cx + s * 0.08f, cy - s * 0.14f, s * 0.18f, s * 0.05f}, s * 0.025f, colour);
        } else {
            p.Disc(cx + s * 0.17f, cy - s * 0.12f, e, colour);
        }
        float mw = icon == "face-grin" ? s * 0.46f : s * 0.32f;
        float mh = icon == "face-grin" ? s * 0.16f : s * 0.07f;
        p.RoundedRect({cx - mw * 0.5f, cy + s * 0.14f, mw, mh}, mh * 0.5f, colour);
        if (icon == "face-fierce") {
            p.RoundedRect({cx - s * 0.3f, cy - s * 0.3f, s * 0.22f, s * 0.05f}, s * 0.02f, colour);
            p.RoundedRect({cx + s * 0.08f, cy - s * 0.3f, s * 0.22f, s * 0.05f}, s * 0.02f, colour);
        }
    } else if (icon.rfind("hat", 0) == 0) {
        // Brim and crown.
        p.RoundedRect({r.x + r.width * 0.05f, r.y + r.height * 0.62f, r.width * 0.9f, r.height * 0.16f}, r.height * 0.08f, colour);
        p.RoundedRect({r.x + r.width * 0.25f, r.y + r.height * 0.22f, r.width * 0.5f, r.height * 0.46f}, r.height * 0.12f, colour);
    } else if (icon.rfind("eyeshade", 0) == 0) {
        p.RoundedRect({r.x + r.width * 0.05f, cy - r.height * 0.06f, r.width * 0.9f, r.height * 0.12f}, r.height * 0.06f, colour);
        p.Disc(cx - r.width * 0.2f, cy, std::min(r.width, r.height) * 0.2f, colour);
        if (icon != "eyeshade-patch") p.Disc(cx + r.width * 0.2f, cy, std::min(r.width, r.height) * 0.2f, colour);
    } else if (icon == "star") {
        p.Disc(cx, cy, s * 0.3f, colour);
        for (int i = 0; i < 5; ++i) {
            // Starts at -90 degrees, which is up because y grows downwards, and steps by 72
            // degrees. The arms' base corners lie 0.25 s from the centre, inside the 0.3 s disc,
            // so no gaps show.
            float a = -1.5708f + i * 1.2566f;
            UiVertex t0{cx + std::cos(a) * s * 0.5f, cy + std::sin(a) * s * 0.5f, 0, 0, colour};
            UiVertex t1{cx + std::cos(a + 0.5f) * s * 0.25f, cy + std::sin(a + 0.5f) * s * 0.25f, 0, 0, colour};
            UiVertex t2{cx + std::cos(a - 0.5f) * s * 0.25f, cy + std::sin(a - 0.5f) * s * 0.25f, 0, 0, colour};
            p.Triangle(t0, t1, t2);
        }
    } else {
        // An unknown icon name still draws something: a plain disc.
        p.Disc(cx, cy, s * 0.45f, colour);
    }
}

}  // namespace

UiRenderer::UiRenderer(Renderer& renderer) : renderer_(renderer) {
    vertices_.reserve(1 << 16);
    runs_.reserve(64);
}

// Defined here because the header only forward-declares the atlas, layout and painter, and
// unique_ptr needs their full types to delete them.
UiRenderer::~UiRenderer() = default;

void UiRenderer::EnsureFont() {
    // Glyphs are baked for one screen height, so a resize bakes them again. The height is recorded
    // even after a failed load, which keeps the failure from being retried and logged on each
    // pass.
    if (atlas_ && bakedForHeight_ == Screen::height()) return;
    atlas_ = std::make_unique<FontAtlas>();
    float scale = static_cast<float>(Screen::height()) / 1080.0f;
    if (!atlas_->LoadGameFonts(Resources::ContentRoot(), scale)) Debug::Log("UI fonts could not be loaded; labels are not drawn");
    // The layout and the painter are built on the atlas just replaced, so they have to be rebuilt
    // with it.
    text_ = std::make_unique<TextLayout>(*atlas_);
    painter_ = std::make_unique<UiPainter>(vertices_, *atlas_);
    // If the atlas is not ready the first time, its texture stays 0 and Submit skips the runs that
    // use it.
    if (atlas_->Ready()) {
        std::vector<std::uint8_t> rgba = atlas_->RgbaPixels();
        atlasTexture_ = renderer_.AddTexture(atlas_->Width(), atlas_->Height(), rgba.data(), true);
    }
    bakedForHeight_ = Screen::height();
}

// Each pass starts its vertices and runs afresh, so LastVertexCount and LastRuns describe the
// latest pass, not the whole frame. The font comes first because the painter does not exist until
// EnsureFont has run.
void UiRenderer::Draw(Scene& scene, bool behindWorld) {
    EnsureFont();
    if (behindWorld) BuildPendingShaders();
    vertices_.clear();
    runs_.clear();
    // Opens a run before anything is painted; vertices added without one would belong to no run
    // and never be submitted.
    SwitchRun(atlasTexture_, nullptr);
    canvases_.clear();
    for (Transform* root : scene.Roots()) FindCanvases(*root, canvases_);
    // By sorting order, equal ones in scene order; an insertion sort of these
    // few needs no buffer, unlike std::stable_sort.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        // The strict comparison keeps equal canvases in scene order: with orders 2, 0, 0 the 2
        // moves last and the two zeros do not swap.
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j) {
            std::swap(canvases_[j - 1], canvases_[j]);
        }
    }
    for (Canvas* c : canvases_) {
        // Order -1 is drawn only in the pass behind the world, order 0 only in the front pass.
        if ((c->sortingOrder < 0) != behindWorld) continue;
        clips_.clear();
        painter_->ClearClip();
        DrawTree(c->GetTransform(), {1, 1, 1, 1}, false);
    }
    if (!behindWorld && overlay) {
        painter_->ClearClip();
        overlay(*painter_, *text_);
    }
    Submit();
}

// Closes the current run at the present vertex count, then opens another unless texture and
// material are unchanged. With 600 atlas vertices followed by a sprite that adds 6, the runs start
// at 0, 600 and 606. An empty run is dropped, but the new one is not joined to the run before it,
// so two neighbouring images of one sprite stay separate runs.
void UiRenderer::SwitchRun(TextureId texture, const Material* material) {
    if (!runs_.empty()) {
        DrawRun& last = runs_.back();
        last.count = vertices_.size() - last.first;
        if (last.texture == texture && last.material == material) return;
        if (last.count == 0) runs_.pop_back();
    }
    runs_.push_back({vertices_.size(), 0, texture, material});
}

void UiRenderer::Submit() {
    if (runs_.empty()) return;
    // The last run has had no later switch to close it, so its count is set here.
    runs_.back().count = vertices_.size() - runs_.back().first;
    if (runs_.back().count == 0) runs_.pop_back();
    for (const DrawRun& run : runs_) {
        // Without a font atlas nothing untextured can be drawn.
        if (run.texture == 0) continue;
        renderer_.DrawUi(std::span<const UiVertex>(vertices_.data() + run.first, run.count), run.texture, run.material);
    }
}

// Uploads a sprite on its first use. A failed load leaves an entry with texture 0, which DrawTree
// takes as the sign to draw a panel instead. The returned reference survives later insertions, as
// unordered_map does not move its elements.
const UiRenderer::LoadedSprite& UiRenderer::Sprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    LoadedSprite& s = sprites_[path];
    if (const SpriteTexture* t = SpriteTextures::Instance().Get(path)) {
        s.texture = renderer_.AddTexture(t->width, t->height, t->rgba.data(), true);
        s.size = {static_cast<float>(t->width), static_cast<float>(t->height)};
    }
    return s;
}

// Called while drawing, so it only records that a shader is wanted and never builds it. A name
// stays Pending, and the answer false, until BuildPendingShaders settles it; an empty name fails
// at once, so it is logged a single time.
bool UiRenderer::UiShader(const std::string& name) {
    if (auto it = shaders_.find(name); it != shaders_.end()) return it->second == ShaderState::Ready;
    ShaderState& state = shaders_[name];
    if (renderer_.HasShader(name)) {
        state = ShaderState::Ready;
    } else if (name.empty()) {
        Debug::Log("UI material without a shader; its images are drawn plain");
        state = ShaderState::Failed;
    } else {
        state = ShaderState::Pending;
    }
    return state == ShaderState::Ready;
}

void UiRenderer::BuildPendingShaders() {
    for (auto& [name, state] : shaders_) {
        if (state != ShaderState::Pending) continue;
        std::optional<std::string> vs = Resources::LoadText(name + ".vert");
        std::optional<std::string> fs = Resources::LoadText(name + ".frag");
        // Registration is reached only when both sources were loaded. Either outcome leaves
        // Pending, so a broken shader is not tried again.
        bool ok = vs && fs && renderer_.RegisterShader(name, vs->c_str(), fs->c_str());
        if (!ok) Debug::Log("UI shader " + name + " could not be built; its images are drawn plain");
        state = ok ? ShaderState::Ready : ShaderState::Failed;
    }
}

// Draws an object, then its children over it. Tint and pressed are passed by value, so a button
// changes its own subtree and not its siblings; an inactive object ends the walk for its whole
// subtree.
void UiRenderer::DrawTree(Transform& t, Color tint, bool pressed) {
    SceneObject& o = t.Owner();
    if (!o.ActiveInHierarchy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    float scale = static_cast<float>(Screen::height()) / 1080.0f;
    // The height factor cancels out: with a RectTransform the result is just the size of its
    // vertical screen scale. The lower bound prevents a division by zero when the screen height is
    // 0.
    if (rt) scale *= std::abs(rt->ScreenScale().y) / std::max(1e-6f, static_cast<float>(Screen::height()) / 1080.0f);
    if (auto* b = o.GetComponent<Button>(); b && b->IsActiveAndEnabled()) {
        tint = Mul(tint, b->interactable ? Color{1, 1, 1, 1} : b->disabledTint);
        pressed = pressed || b->IsPressed();
    }
    // An object holding a canvas paints no image or label of its own, but its children are still
    // walked below.
    if (rt && !o.GetComponent<Canvas>()) {
        UiRect r = ToDraw(rt->ScreenRect());
        // A pressed button's face sinks a little.
        if (pressed) r = r.Offset(0, 4 * scale);
        for (const auto& behaviour : o.Behaviours()) {
            if (!behaviour->IsActiveAndEnabled()) continue;
            if (auto* img = dynamic_cast<Image*>(behaviour.get())) {
                Color c = Mul(img->color, tint);
                if (pressed) c = {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a};
                if (c.a <= 0.001f) continue;
                UiRect body = r;
                // A 200 pixel bar at 0.25 becomes 50 wide; at 0 it is empty and skipped.
                if (img->fill == ImageFill::FilledHorizontal) body.width *= std::clamp(img->fillAmount, 0.0f, 1.0f);
                if (body.Empty()) continue;
                // Capped at half the shorter side, so a bar filled to 10 pixels wide gets a radius
                // of at most 5.
                float radius = std::min(img->cornerRadius * scale, std::min(body.width, body.height) * 0.5f);
                if (img->shape == ImageShape::Disc) radius = std::min(body.width, body.height) * 0.5f;
                if (img->shadow) painter_->Shadow(body.Offset(0, 6 * scale), radius, 18 * scale, PackRgba(0, 0, 0, static_cast<std::uint8_t>(90 * c.a)));
                const LoadedSprite* sprite = img->sprite.empty() ? nullptr : &Sprite(img->sprite);
                if (sprite && sprite->texture != 0) {
                    // A size set on the image wins over the file's, so the sprite rectangle and
                    // the divisor in UvOf use the same units.
                    Vec2 size = img->textureSize.x > 0 && img->textureSize.y > 0 ? img->textureSize : sprite->size;
                    UiRect uv = SpriteTextures::UvOf(img->SpriteRectIn(size), size);
                    // Cuts the texture by the same share as the body, so a partly filled sprite is
                    // cropped rather than squeezed.
                    if (img->fill == ImageFill::FilledHorizontal) uv.width *= std::clamp(img->fillAmount, 0.0f, 1.0f);
                    const Material* material = img->material && UiShader(img->material->ShaderName()) ? img->material.get() : nullptr;
                    // The switch must come before the quad is added, and the one after it brings
                    // back the atlas for the shapes and text that follow.
                    SwitchRun(sprite->texture, material);
                    painter_->Image(body, uv, Pack(c));
                    SwitchRun(atlasTexture_, nullptr);
                } else if (img->shape == ImageShape::EdgeGlow) {
                    painter_->InnerGlow(body, img->cornerRadius * scale, img->outlineWidth * scale, Pack(c));
                } else if (img->shape == ImageShape::Disc) {
                    painter_->Disc(body.CentreX(), body.CentreY(), std::min(body.width, body.height) * 0.5f, Pack(c));
                    if (img->outlineWidth > 0)
                        painter_->Ring(body.CentreX(), body.CentreY(), std::min(body.width, body.height) * 0.5f, img->outlineWidth * scale, Pack(Mul(img->outlineColor, {1, 1, 1, c.a})));
                } else if (img->icon.empty() || img->shape != ImageShape::Rect) {
                    // Reached by any other shape, and by a plain Rect only when it has no icon: an
                    // icon on a Rect stands alone without a panel.
                    if (img->gradient) {
                        painter_->VerticalGradient(body, radius, Pack(c), Pack(Mul(img->gradientBottom, tint)));
                    } else if (radius > 0.5f) {
                        painter_->RoundedRect(body, radius, Pack(c));
                    } else {
                        painter_->Rect(body, Pack(c));
                    }
                    // The outline keeps its own colour but takes the body's alpha, so both fade
                    // together: 0.5 on a body at 0.8 gives 0.4.
                    if (img->outlineWidth > 0) painter_->RoundedBorder(body, radius, img->outlineWidth * scale, Pack(Mul(img->outlineColor, {1, 1, 1, c.a})));
                }
                if (!img->icon.empty()) {
                    bool onPanel = img->shape != ImageShape::Rect;
                    Color ic = onPanel ? Mul(img->iconColor, tint) : c;
                    // On a panel the icon is inset by a fifth of the shorter side, 12 pixels for a
                    // body of 100 by 60, and has its own colour; alone it fills the body in the
                    // image's colour.
                    UiRect area = onPanel ? body.Outset(-std::min(body.width, body.height) * 0.2f) : body;
                    DrawIcon(*painter_, img->icon, area, Pack(ic));
                }
            } else if (auto* txt = dynamic_cast<Text*>(behaviour.get())) {
                if (txt->text.empty() || txt->color.a <= 0.001f) continue;
                text_->Draw(txt->text, StyleOf(*txt, scale, Mul(txt->color, tint)), r, *painter_);
            }
        }
    }
    // The mask is set after the object's own graphics, so it clips the children and not the object
    // itself.
    bool masked = false;
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->IsActiveAndEnabled() && rt) {
        UiRect clip = ToDraw(rt->ScreenRect());
        if (!clips_.empty()) {
            const UiRect& outer = clips_.back();
            // Nested masks intersect: an outer span of 0 to 100 and an inner one of 80 to 150
            // leave 80 to 100. Masks that do not overlap would give a negative size, which is held
            // at zero.
            float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
            float x1 = std::min(clip.Right(), outer.Right()), y1 = std::min(clip.Bottom(), outer.Bottom());
            clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clips_.push_back(clip);
        painter_->SetClip(clip);
        masked = true;
    }
    for (Transform* child : t.Children()) DrawTree(*child, tint, pressed);
    // Puts the enclosing clip back, or none at the outermost mask, so that later siblings are not
    // cut by this one.
    if (masked) {
        clips_.pop_back();
        if (clips_.empty()) {
            painter_->ClearClip();
        } else {
            painter_->SetClip(clips_.back());
        }
    }
}

}  // namespace engine
