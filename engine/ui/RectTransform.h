// The rectangle of a UI object inside its parent's: anchors, pivot,
// anchored position and size delta, in canvas units (the reference
// resolution's pixels). The object's local scale scales it about its pivot.
// With `safeArea` set the anchors hold to the part of the parent's rectangle
// inside the screen's safe area, so a button anchored to a corner stays
// clear of a notch while a backdrop without it still fills the screen.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Canvas;

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;  // min corner and size
    bool Contains(const Vec2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// Where a parent puts its children on the screen: the rectangle their
// anchors refer to, in the parent's pivot space, and that space's screen
// mapping. Worked out once, it places many children of one parent (markers
// over the world) until the parents or the screen change.
struct AnchorSpace {
    PixelRect rect;
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
};

class RectTransform : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    bool safeArea = false;

    static void DeclareFields(FieldTable<RectTransform>& f);

    // This rectangle in its own units, relative to its pivot.
    PixelRect LocalRect() const;
    Vec2 Size() const { return {LocalRect().width, LocalRect().height}; }
    // Corners on the screen, in pixels (bottom-left origin), with every
    // scale of the parents and the canvas applied.
    PixelRect ScreenRect() const;
    // The pivot's place on the screen; setting it moves anchoredPosition.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(const Vec2& screen);
    // The same with this rectangle's anchor space (AnchorSpaceOnScreen)
    // worked out already.
    void SetScreenPosition(const Vec2& screen, const AnchorSpace& anchors);
    AnchorSpace AnchorSpaceOnScreen() const;
    // Screen pixels per unit of this rectangle, per axis.
    Vec2 ScreenScale() const;
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;

private:
    // Maps a point of this rectangle's pivot space to the screen.
    void ToScreen(Vec2& origin, Vec2& scale) const;
};

class RectTransformUtility {
public:
    // The screen point in `rect`'s local space (relative to its pivot);
    // false when the rectangle has no size on the screen.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vec2& screen, Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vec2& screen);
};

}  // namespace engine
