// The HUD's side of what the battle asks of it: routes each of the ships'
// calls to the part of the HUD that shows it (the result screen and gold
// counter, the enemies' bars, the feedback) and to the phone's buzzer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/battle/BattleHud.h"
#include "game/screens/HudFeedbackUI.h"

class BattleHudLink : public engine::Behaviour, public BattleHud {
public:
    engine::Ref<HudFeedbackUI> feedback;

    static void DeclareFields(engine::FieldTable<BattleHudLink>& f) { f.Field("feedback", &BattleHudLink::feedback); }

    void Awake() override { BattleHud::Register(this); }
    void OnDestroy() override { BattleHud::Leave(this); }

    engine::Slider* PlayerHpBar() override;
    engine::Vec3 PlaceOver(const engine::Transform* target, float up) const override;
    void PlayerHit(int damage) override;
    void PlayerSinking() override;
    void ShowResult() override;
    void GoldPickedUp(int amount) override;
    void RepairPickedUp() override;
    void EnemyHit(Ship& ship, int damage) override;
    int RunGold() const override;
};
