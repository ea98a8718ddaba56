// Pointer routing in the order a touch screen user expects.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Takes the queued pointer changes once per frame, keeps the touch table behind Input and delivers
// press, drag and click callbacks to scene objects. Feed fills a queue shared by the whole
// process; OnFrameStart drains it, updating the touch and then calling Handle for each change in
// order, and publishes the touches to Input at the end. Handle finds its targets through Raycast
// and keeps state for each pointer from Down to Up, so a Move or Up without a Down is ignored.
struct Queued {
    std::vector<PointerInput> inputs;
    std::array<Touch, Input::kMaxTouches> touches{};
    std::array<bool, Input::kMaxTouches> touching{};
    std::array<Vec2, Input::kMaxTouches> lastPosition{};
    std::array<bool, Input::kMaxTouches> endedLastFrame{};
};

Queued& Q() {
    static Queued q;
    return q;
}

// Climbs from the hit object through its parents, so a tap on a label inside a button reaches the
// button. Disabled handlers are passed over.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->Parent()) {
        for (const auto& b : o->Behaviours()) {
            if (dynamic_cast<Handler*>(b.get()) && b->IsActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

// Calls every enabled handler of this type on the target itself; unlike the search above, it does
// not climb.
template <class Handler, class Fn>
void Send(SceneObject* target, Fn&& fn) {
    if (!target) return;
    Ref<SceneObject> keep = target;
    const auto& list = target->Behaviours();
    for (std::size_t i = 0; i < list.size() && keep; ++i) {
        Behaviour* b = list[i].get();
        if (auto* h = dynamic_cast<Handler*>(b); h && b->IsActiveAndEnabled()) fn(*h);
    }
}

// Each enabled mask above the object must contain the point. The walk starts at the parent, so a
// mask does not clip graphics on its own object.
bool InsideMasks(const SceneObject& o, const Vec2& p) {
    for (const SceneObject* a = o.Parent(); a; a = a->Parent()) {
        if (auto* m = a->GetComponent<RectMask2D>(); m && m->IsActiveAndEnabled()) {
            auto* rt = a->GetComponent<RectTransform>();
            if (rt && !rt->ScreenRect().Contains(p)) return false;
        }
    }
    return true;
}

// Walks depth first and overwrites `top` with each hit, so children win over their parent and
// later siblings over earlier ones. An inactive object hides its whole subtree from the search.
void CollectHits(Transform& t, const Vec2& p, Graphic*& top) {
    SceneObject& o = t.Owner();
    if (!o.ActiveInHierarchy()) return;
    for (const auto& b : o.Behaviours()) {
        auto* g = dynamic_cast<Graphic*>(b.get());
        if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        RectTransform* rt = g->Rect();
        if (rt && rt->ScreenRect().Contains(p) && InsideMasks(o, p)) top = g;
    }
    for (Transform* c : t.Children()) CollectHits(*c, p, top);
}

void FindCanvases(Transform& t, std::vector<Canvas*>& out) {
    if (!t.Owner().ActiveInHierarchy()) return;
    if (auto* c = t.Owner().GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) {
        out.push_back(c);
        return;  // nested canvases draw with their parent
    }
    for (Transform* c : t.Children()) FindCanvases(*c, out);
}

}  // namespace

void EventSystem::Feed(const PointerInput& input) { Q().inputs.push_back(input); }

void EventSystem::ClearQueue() {
    Q() = Queued{};
    Input::Reset();
}

// 10 pixels up to a screen height of 1080, then growing with it: 1440 gives about 13.3.
float EventSystem::DragThreshold() { return 10.0f * std::max(1.0f, static_cast<float>(Screen::height()) / 1080.0f); }

Graphic* EventSystem::Raycast(const Vec2& screen) const {
    std::vector<Canvas*> canvases;
    for (Transform* root : scene_.Roots()) FindCanvases(*root, canvases);
    // The highest order is asked first; the stable sort keeps canvases of equal order as the scene
    // walk found them.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* c : canvases) {
        Graphic* top = nullptr;
        CollectHits(c->GetTransform(), screen, top);
        if (top) return top;
    }
    return nullptr;
}

void EventSystem::OnFrameStart() {
    Queued& q = Q();
    // Touches: ended ones disappear a frame after they ended.
    for (int i = 0; i < Input::kMaxTouches; ++i) {
        if (q.endedLastFrame[i]) {
            q.touching[i] = false;
            q.endedLastFrame[i] = false;
        } else if (q.touching[i]) {
            // Held touches count as still until a Move in this frame says otherwise.
            q.touches[i].phase = TouchPhase::Stationary;
            q.touches[i].deltaPosition = {0, 0};
        }
    }
    float pointerDx = 0;
    std::vector<PointerInput> inputs;
    // The queue is taken out before the loop, so input fed by a callback waits for the next frame
    // instead of changing the vector being iterated.
    inputs.swap(q.inputs);
    for (const PointerInput& in : inputs) {
        int id = std::clamp(in.pointerId, 0, Input::kMaxTouches - 1);
        Touch& t = q.touches[id];
        switch (in.action) {
            case PointerAction::Down:
                q.touching[id] = true;
                t = Touch{id, in.position, {0, 0}, TouchPhase::Began};
                break;
            case PointerAction::Move:
                if (!q.touching[id]) break;
                // Several moves in one frame add up: 100 to 104 to 110 gives a delta of 10.
                t.deltaPosition += in.position - t.position;
                pointerDx += in.position.x - t.position.x;
                t.position = in.position;
                // A touch that begins and moves in the same frame stays Began, so readers do not
                // miss its start.
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                break;
            case PointerAction::Up:
                if (!q.touching[id]) break;
                t.position = in.position;
                t.phase = TouchPhase::Ended;
                q.endedLastFrame[id] = true;
                break;
        }
        Handle(in);
    }
    Touch active[Input::kMaxTouches];
    int n = 0;
    for (int i = 0; i < Input::kMaxTouches; ++i) {
        if (q.touching[i]) active[n++] = q.touches[i];
    }
    Input::SetTouches(active, n);
    Input::SetPointerDeltaX(pointerDx);
    if (n > 0) {
        // The mouse follows the active touch with the lowest id; with no touch it keeps its last
        // position, released.
        Input::SetMouse(active[0].position, active[0].phase != TouchPhase::Ended);
    } else {
        Input::SetMouse(Input::mousePosition(), false);
    }
    inputs.clear();
    // Gives the emptied vector back to reuse its memory, unless callbacks have queued new input
    // meanwhile.
    if (q.inputs.empty()) q.inputs.swap(inputs);
}

void EventSystem::Handle(const PointerInput& in) {
    // Keeps the index within the ten slots of `pointers_` and `down_`.
    int id = std::clamp(in.pointerId, 0, 9);
    PointerEventData& e = pointers_[id];
    switch (in.action) {
        case PointerAction::Down: {
            e = PointerEventData{};
            e.pointerId = id;
            e.position = e.pressPosition = in.position;
            down_[id] = true;
            Graphic* hit = Raycast(in.position);
            SceneObject* hitObject = hit ? &hit->GetSceneObject() : nullptr;
            SceneObject* press = FindHandlerObject<IPointerDownHandler>(hitObject);
            // An object that handles only clicks can still take the press, which the click test on
            // release needs.
            if (!press) press = FindHandlerObject<IPointerClickHandler>(hitObject);
            e.pointerPress = press;
            // Searched for separately, so the drag may go to an ancestor of the pressed object.
            e.pointerDrag = FindHandlerObject<IDragHandler>(hitObject);
            e.eligibleForClick = true;
            Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
            break;
        }
        case PointerAction::Move: {
            if (!down_[id]) break;
            e.delta = in.position - e.position;
            e.position = in.position;
            // Crossing the threshold cancels the click only when something can be dragged. Without
            // a drag handler the pointer may wander and still click.
            if (!e.dragging && e.pointerDrag && glm::length(e.position - e.pressPosition) >= DragThreshold()) {
                e.dragging = true;
                e.eligibleForClick = false;
                Send<IBeginDragHandler>(e.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            }
            // The move that starts the drag also sends its first OnDrag.
            if (e.dragging) Send<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
            break;
        }
        case PointerAction::Up: {
            if (!down_[id]) break;
            down_[id] = false;
            e.delta = in.position - e.position;
            e.position = in.position;
            SceneObject* press = e.pointerPress.Get();
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            if (e.eligibleForClick && press) {
                // A second raycast makes sure the release is over the object that took the press;
                // sliding off before letting go gives no click.
                Graphic* hit = Raycast(in.position);
                SceneObject* clickTarget = FindHandlerObject<IPointerClickHandler>(hit ? &hit->GetSceneObject() : nullptr);
                if (clickTarget == press) Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
            }
            // Sent before the flag and references are cleared, so handlers still see the drag's
            // data.
            if (e.dragging) Send<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
            e.dragging = false;
            e.pointerPress.Reset();
            e.pointerDrag.Reset();
            break;
        }
    }
}

}  // namespace engine
