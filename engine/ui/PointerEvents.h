// Pointer events as UI components receive them, and the interfaces a
// component implements to receive them. Screen points are in pixels with
// the origin at the bottom left.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    Vec2 pressPosition{0, 0};
    Ref<SceneObject> pointerPress;  // what took the pointer down
    Ref<SceneObject> pointerDrag;   // what is being dragged
    bool dragging = false;
    bool eligibleForClick = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

enum class PointerAction { Down, Move, Up };

// One raw pointer change, queued by the platform or the script driver.
struct PointerInput {
    int pointerId = 0;
    PointerAction action = PointerAction::Down;
    Vec2 position{0, 0};
};

}  // namespace engine
