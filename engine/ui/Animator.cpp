// UI animation playback.
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Plays one timed animation by writing position, scale and alpha straight into the object's
// components, and calls the methods named in the event text as playback passes their times. Awake
// parses the events and records the resting position, which has to happen before Play first moves
// the rectangle. Play rewinds and applies the first frame; Update then advances the time, fires
// events and applies the values until a non-looping animation reaches its length.
void Animator::DeclareFields(FieldTable<Animator>& f) {
    f.Field("state", &Animator::state).Field("length", &Animator::length).Field("loop", &Animator::loop);
    f.Field("animateMove", &Animator::animateMove).Field("moveFrom", &Animator::moveFrom).Field("moveTo", &Animator::moveTo);
    f.Field("animateFade", &Animator::animateFade).Field("fade", &Animator::fade);
    f.Field("animateScale", &Animator::animateScale).Field("scale", &Animator::scale);
    f.Field("events", &Animator::events);
    f.Method("Play", &Animator::Play);
}

void Animator::Awake() {
    // "time:Component.Method(argument)" entries, separated by ';'.
    for (std::string_view part : codec::SplitList(events)) {
        std::size_t colon = part.find(':');
        // The search for the dot starts at the colon, so the decimal point of the time is not
        // taken for the separator: in "0.5:A.B(3)" the colon is at 3 and the dot found is at 5.
        std::size_t dot = part.find('.', colon == std::string_view::npos ? 0 : colon);
        Event e{0, "", "", 0};
        bool ok = colon != std::string_view::npos && dot != std::string_view::npos &&
                  codec::ParseFloat(part.substr(0, colon), e.time);
        if (ok) {
            e.component = std::string(part.substr(colon + 1, dot - colon - 1));
            std::string_view m = part.substr(dot + 1);
            // An entry without parentheses is accepted and keeps the argument 0.
            if (std::size_t open = m.find('('); open != std::string_view::npos) {
                std::size_t close = m.find(')', open);
                ok = close != std::string_view::npos && codec::ParseFloat(m.substr(open + 1, close - open - 1), e.argument);
                m = m.substr(0, open);
            }
            e.method = std::string(m);
        }
        if (!ok) {
            Debug::Log("animator on " + GetSceneObject().Path() + ": bad event '" + std::string(part) + "'");
            continue;
        }
        parsed_.push_back(e);
    }
    if (auto* rt = GetSceneObject().GetComponent<RectTransform>()) basePosition_ = rt->anchoredPosition;
}

// The old alphas are put back before new ones are recorded. Otherwise a graphic faded from 1 to 0
// would be recorded with alpha 0 and stay invisible in every later play.
void Animator::Play() {
    time_ = 0;
    // A replay starts from the alphas the graphics were made with.
    for (auto& [graphic, alpha] : baseAlpha_) {
        if (Graphic* g = graphic.Get()) g->color.a = alpha;
    }
    baseAlpha_.clear();
    if (animateFade) {
        // Kept between plays, so replaying a pooled label allocates nothing.
        graphics_.clear();
        GetSceneObject().GetComponentsInChildren(graphics_, true);
        for (Graphic* g : graphics_) baseAlpha_.emplace_back(g, g->color.a);
    }
    Apply(0);
    // Starting from -1 lets events at time 0 fire, since the lower bound is exclusive.
    FireEvents(-1, 0);
}

void Animator::FireEvents(float from, float to) {
    for (const Event& e : parsed_) {
        if (e.time > from && e.time <= to) InvokeMethod(GetSceneObject(), e.component, e.method, e.argument);
    }
}

void Animator::Apply(float t) {
    // A length of zero or less goes straight to the end values.
    float k = length > 0 ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
    SceneObject& o = GetSceneObject();
    if (animateMove) {
        // The move is an offset from the recorded position, so replays do not drift.
        if (auto* rt = o.GetComponent<RectTransform>()) rt->anchoredPosition = basePosition_ + glm::mix(moveFrom, moveTo, k);
    }
    if (animateScale) {
        float s = glm::mix(scale.x, scale.y, k);
        o.GetTransform().SetLocalScale({s, s, 1});
    }
    if (animateFade) {
        float a = glm::mix(fade.x, fade.y, k);
        for (auto& [graphic, alpha] : baseAlpha_) {
            if (Graphic* g = graphic.Get()) g->color.a = alpha * a;
        }
    }
}

void Animator::Update() {
    if (IsFinished()) return;
    float before = time_;
    time_ += Time::deltaTime();
    FireEvents(before, time_);
    if (loop && length > 0 && time_ >= length) {
        // The overshoot is kept: with length 1, a time of 1.05 becomes 0.05, and the events from 0
        // to 0.05 of the new round fire at once.
        time_ -= length;
        FireEvents(-1, time_);
    }
    // The frame that passes the end still gets here, and the clamp in Apply leaves the exact end
    // values in place.
    Apply(time_);
}

}  // namespace engine
