// Enemy hit-point bars and rising damage numbers over the battle.
#include "game/screens/EnemyHpBarUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Time.h"
#include "engine/render/components/Camera.h"

namespace {

// Keeps two lists of reusable clones, one of bars and one of damage numbers. Start fills them with
// inactive clones, ShowHit takes an inactive one or makes another, and LateUpdate moves the active
// ones and switches them off when they are done. An object's own active state is the only mark
// that its slot is free. Both kinds are positioned by PlaceOver, which projects a world point to
// the screen and shares its measurements through a Placing that lives for one pass.
template <typename T>
T* ChildComponent(engine::SceneObject& object, const char* path) {
    // A null path means the component sits on the clone's own root, as for the numbers; the bars
    // pass "HP" to reach a child.
    engine::SceneObject* child = path ? object.FindChild(path) : &object;
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void EnemyHpBarUI::DeclareFields(engine::FieldTable<EnemyHpBarUI>& f) {
    f.Field("barPrefabsPath", &EnemyHpBarUI::barPrefabsPath)
        .Field("numberPrefabsPath", &EnemyHpBarUI::numberPrefabsPath)
        .Field("barHeight", &EnemyHpBarUI::barHeight)
        .Field("barOffset", &EnemyHpBarUI::barOffset)
        .Field("numberStart", &EnemyHpBarUI::numberStart)
        .Field("numberRise", &EnemyHpBarUI::numberRise)
        .Field("numberSeconds", &EnemyHpBarUI::numberSeconds)
        .Field("barsUpFront", &EnemyHpBarUI::barsUpFront)
        .Field("numbersUpFront", &EnemyHpBarUI::numbersUpFront);
}

void EnemyHpBarUI::Awake() { Instance = this; }

void EnemyHpBarUI::Start() {
    // The clamp matters because a negative count cast to size_t would ask for an enormous
    // reservation. The loops below simply run zero times for such a count.
    bars_.reserve(static_cast<std::size_t>(std::max(barsUpFront, 0)));
    numbers_.reserve(static_cast<std::size_t>(std::max(numbersUpFront, 0)));
    for (int i = 0; i < barsUpFront; ++i) {
        engine::SceneObject* clone = Clone(barPrefabsPath);
        // A template that failed once would most likely fail again, so stopping here logs it once
        // and not for each remaining clone.
        if (!clone) break;
        clone->SetActive(false);
        bars_.push_back(Bar{clone, nullptr, PartsOf(*clone, "HP")});
    }
    for (int i = 0; i < numbersUpFront; ++i) {
        engine::SceneObject* clone = Clone(numberPrefabsPath);
        if (!clone) break;
        clone->SetActive(false);
        numbers_.push_back(Number{clone, {0, 0, 0}, 0, PartsOf(*clone, nullptr)});
    }
}

void EnemyHpBarUI::OnDestroy() {
    // Cleared only while it still points here, so a HUD that woke before this one was destroyed
    // keeps its registration.
    if (Instance.Get() == this) Instance = nullptr;
}

engine::SceneObject* EnemyHpBarUI::Clone(const std::string& path) {
    engine::SceneObject* clone = engine::SceneBuilder::Instantiate(path, &GetTransform());
    if (!clone) engine::Debug::Log("hud: no template '" + path + "'; enemy hits show nothing");
    return clone;
}

// Parts the template lacks stay null, and the code that uses them skips that piece.
EnemyHpBarUI::Parts EnemyHpBarUI::PartsOf(engine::SceneObject& clone, const char* textPath) {
    Parts parts;
    parts.rect = clone.GetComponent<engine::RectTransform>();
    parts.canvas = parts.rect ? parts.rect->GetCanvas() : nullptr;
    parts.slider = clone.GetComponent<engine::Slider>();
    parts.text = ChildComponent<engine::Text>(clone, textPath);
    return parts;
}

engine::SceneObject* EnemyHpBarUI::BarOf(const Ship& ship) const {
    for (const Bar& bar : bars_) {
        if (bar.ship.Get() == &ship && bar.object && bar.object->ActiveSelf()) return bar.object.Get();
    }
    return nullptr;
}

void EnemyHpBarUI::ShowHit(Ship& ship, int damage) {
    // A sinking hit still throws its number; the bar goes with the hull.
    if (ship.isAlive) {
        Bar* slot = nullptr;
        // The ship's own bar is looked for through the whole list before any free one is taken.
        // With slot 0 free and slot 1 already on this ship, a single combined search would pick
        // slot 0 and give the ship two bars.
        for (Bar& bar : bars_) {
            if (bar.ship.Get() == &ship && bar.object) slot = &bar;
        }
        for (Bar& bar : bars_) {
            if (!slot && bar.object && !bar.object->ActiveSelf()) slot = &bar;
        }
        if (!slot) {
            if (engine::SceneObject* clone = Clone(barPrefabsPath)) {
                // Growing the vector can move its elements, so the pointer is taken from the new
                // entry and is not kept beyond this call.
                slot = &bars_.emplace_back(Bar{clone, nullptr, PartsOf(*clone, "HP")});
            }
        }
        if (slot) {
            slot->ship = &ship;
            slot->object->SetActive(true);
            Placing placing;
            // Filled and placed at once, so a reused bar does not show the points and position
            // left from its last ship.
            RefreshBar(*slot, placing);
        }
    }

    Number* number = nullptr;
    for (Number& n : numbers_) {
        if (!number && n.object && !n.object->ActiveSelf()) number = &n;
    }
    if (!number) {
        if (engine::SceneObject* clone = Clone(numberPrefabsPath)) {
            number = &numbers_.emplace_back(Number{clone, {0, 0, 0}, 0, PartsOf(*clone, nullptr)});
        }
    }
    if (!number) return;
    // The position is copied, not followed: the number keeps rising from where the hit landed even
    // if the ship sails on or sinks.
    number->from = ship.GetTransform().Position();
    number->startedAt = engine::Time::timeAsDouble();
    number->object->SetActive(true);
    if (engine::Text* text = number->parts.text) {
        text->text = "-" + std::to_string(damage);
        // The clone's previous run faded its text almost to nothing, so the alpha has to be
        // restored.
        text->color.a = 1;
    }
    Placing placing;
    PlaceOver(number->parts, number->from, numberStart, placing);
}

void EnemyHpBarUI::RefreshBar(const Bar& bar, Placing& placing) const {
    const Ship* ship = bar.ship.Get();
    if (!ship || !bar.object) return;
    const int hp = ship->shipHP > 0 ? ship->shipHP : 0;
    if (engine::Slider* slider = bar.parts.slider) {
        // The maximum is set on each refresh because a slot can pass to a ship with a different
        // shipHPMax.
        slider->SetMaxValue(static_cast<float>(ship->shipHPMax));
        slider->SetValue(static_cast<float>(hp));
    }
    if (engine::Text* text = bar.parts.text) text->text = std::to_string(hp);
    PlaceOver(bar.parts, ship->GetTransform().Position(), 0, placing);
}

// On false the clone is left where it was; it is neither moved nor hidden.
bool EnemyHpBarUI::PlaceOver(const Parts& parts, const engine::Vec3& world, float rise, Placing& placing) const {
    const engine::Camera* camera = engine::Camera::main();
    engine::RectTransform* rect = parts.rect;
    if (!camera || !rect) return false;
    const engine::Vec3 screen = camera->WorldToScreenPoint(world + engine::Vec3(0, barHeight, 0));
    // Behind the camera there is nothing to follow.
    if (screen.z <= 0) return false;
    if (!placing.scaleKnown || placing.canvas != parts.canvas) {
        placing.canvas = parts.canvas;
        placing.scale = parts.canvas ? parts.canvas->ScaleFactor() : 1.0f;
        placing.scaleKnown = true;
    }
    const engine::SceneObject* parent = rect->GetSceneObject().Parent();
    // The flag is needed besides the comparison: a fresh Placing holds a null parent, which would
    // match a parentless rect although no anchors were worked out yet.
    if (!placing.anchorsKnown || placing.parent != parent || placing.safeArea != rect->safeArea) {
        placing.parent = parent;
        placing.safeArea = rect->safeArea;
        placing.anchors = rect->AnchorSpaceOnScreen();
        placing.anchorsKnown = true;
    }
    // The canvas units are scaled to screen units here. With barOffset 80, rise 40 and a scale of
    // 0.5, the clone sits 60 screen units above the projected point.
    rect->SetScreenPosition({screen.x, screen.y + (barOffset + rise) * placing.scale}, placing.anchors);
    return true;
}

void EnemyHpBarUI::LateUpdate() {
    // Moving bars and numbers changes none of the HUD above them.
    Placing placing;
    for (Bar& bar : bars_) {
        if (!bar.object || !bar.object->ActiveSelf()) continue;
        const Ship* ship = bar.ship.Get();
        // Sunk, or gone back to its pool: the next ship to take the bar
        // starts from its own first hit.
        if (!ship || !ship->isAlive || !ship->GetSceneObject().ActiveInHierarchy()) {
            bar.object->SetActive(false);
            bar.ship = nullptr;
            continue;
        }
        RefreshBar(bar, placing);
    }
    const double now = engine::Time::timeAsDouble();
    for (Number& number : numbers_) {
        if (!number.object || !number.object->ActiveSelf()) continue;
        // The subtraction is done in double before narrowing, which keeps short intervals exact
        // late in a long session. A numberSeconds of zero or less gives 1, so the number ends on
        // this pass without a division by zero.
        const float t = numberSeconds > 0 ? static_cast<float>(now - number.startedAt) / numberSeconds : 1.0f;
        if (t >= 1) {
            number.object->SetActive(false);
            continue;
        }
        // With the default values, 0.45 s after the hit t is 0.5, the rise is 40 + 55 = 95 canvas
        // units and the alpha is 0.75; squaring t holds the text bright early and fades it late.
        PlaceOver(number.parts, number.from, numberStart + numberRise * t, placing);
        if (engine::Text* text = number.parts.text) text->color.a = 1 - t * t;
    }
}
