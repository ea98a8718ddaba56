// Graphic helpers.
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Looks the rectangle up on each call instead of caching it; callers test for null.
RectTransform* Graphic::Rect() const { return GetSceneObject().GetComponent<RectTransform>(); }

}  // namespace engine
