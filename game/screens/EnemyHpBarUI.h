// Hits on enemies that read: a small hit-point bar with the ship's hit
// points stays above each enemy from its first hit until it sinks, and the
// damage of every hit rises from the ship as a small number. Bars and
// numbers are clones kept and reused by the HUD; a ship at full health
// carries none. It only shows what the ships report; it changes nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/Ship.h"

class EnemyHpBarUI : public engine::Behaviour {
public:
    // The HUD of the loaded battle; null once its scene is gone.
    static inline engine::Ref<EnemyHpBarUI> Instance;

    std::string barPrefabsPath = "HUD/UI_EnemyHpBar";
    std::string numberPrefabsPath = "HUD/UI_DamageNumber";
    // The bar and the numbers hang over the ship's deck (world units up)
    // and clear of its masts (canvas units higher on the screen).
    float barHeight = 3.0f;
    float barOffset = 80.0f;
    // A number starts just over the bar and rises this far on the screen,
    // in canvas units, for numberSeconds.
    float numberStart = 40.0f;
    float numberRise = 110.0f;
    float numberSeconds = 0.9f;
    // Bars and numbers made up front, so the battle's first hits clone
    // nothing; more are made if a fight ever needs them.
    int barsUpFront = 12;
    int numbersUpFront = 16;

    static void DeclareFields(engine::FieldTable<EnemyHpBarUI>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // An enemy took `damage`: its bar shows (or updates) and the number rises.
    void ShowHit(Ship& ship, int damage);
    // The bar above `ship`, or null while it carries none.
    engine::SceneObject* BarOf(const Ship& ship) const;

private:
    // What a bar or a number is made of, found once when it is cloned: the
    // clones stay under the HUD with their components until it goes.
    struct Parts {
        engine::RectTransform* rect = nullptr;
        const engine::Canvas* canvas = nullptr;
        engine::Slider* slider = nullptr;
        engine::Text* text = nullptr;  // a bar's hit points, a number's damage
    };
    struct Bar {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<Ship> ship;
        Parts parts;
    };
    struct Number {
        engine::Ref<engine::SceneObject> object;
        engine::Vec3 from{0, 0, 0};
        double startedAt = 0;
        Parts parts;
    };

    // What placing the clones shares within one pass: the screen mapping of
    // their parent and their canvas's scale, worked out for the first clone
    // and reused while the next ones hang under the same parent and canvas.
    struct Placing {
        const engine::SceneObject* parent = nullptr;
        bool safeArea = false;
        engine::AnchorSpace anchors;
        const engine::Canvas* canvas = nullptr;
        float scale = 1;
        bool anchorsKnown = false;
        bool scaleKnown = false;
    };

    engine::SceneObject* Clone(const std::string& path);
    static Parts PartsOf(engine::SceneObject& clone, const char* textPath);
    void RefreshBar(const Bar& bar, Placing& placing) const;
    // Places the clone over the world point, `rise` canvas units higher;
    // false when no camera sees it.
    bool PlaceOver(const Parts& parts, const engine::Vec3& world, float rise, Placing& placing) const;

    std::vector<Bar> bars_;
    std::vector<Number> numbers_;
};
