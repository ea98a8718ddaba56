// Where each of the battle's calls lands on the HUD.
#include "game/screens/BattleHudLink.h"

#include "engine/core/Log.h"
#include "game/screens/EnemyHpBarUI.h"
#include "game/screens/GameUIManger.h"
#include "game/screens/Haptics.h"

namespace {

// Calls from the battle are passed on to the HUD, the enemies' bars or the feedback component,
// some with a buzz. Each of these is looked up and tested at the moment of the call, so the battle
// can run without them, and questions then get a neutral answer such as null or 0.
GameUIManger* Hud() { return GameUIManger::Instance.Get(); }

}  // namespace

engine::Slider* BattleHudLink::PlayerHpBar() {
    GameUIManger* hud = Hud();
    return hud ? hud->playerHpSlider.Get() : nullptr;
}

engine::Vec3 BattleHudLink::PlaceOver(const engine::Transform* target, float up) const {
    GameUIManger* hud = Hud();
    // With no HUD the answer is the bare offset, not a place over the target.
    return hud ? hud->ChangeUIPositionForPlayer(target, up) : engine::Vec3{0, up, 0};
}

// The damage is not used, so a light and a heavy hit feel the same.
void BattleHudLink::PlayerHit(int) {
    Haptics::Buzz(Haptics::HitMilliseconds);
    if (HudFeedbackUI* f = feedback.Get()) f->PlayerHit();
}

void BattleHudLink::PlayerSinking() {
    Haptics::Buzz(Haptics::SinkMilliseconds);
    if (HudFeedbackUI* f = feedback.Get()) f->PlayerSinking();
}

void BattleHudLink::ShowResult() {
    GameUIManger* hud = Hud();
    if (!hud) {
        engine::Debug::Log("the player's ship sank with no HUD to show the result");
        return;
    }
    // The gold number routine is stopped before the result opens, so it does not run on behind it.
    if (hud->ReturnPoolUIGetGoldNumberCoroutine) hud->StopRoutine(hud->ReturnPoolUIGetGoldNumberCoroutine);
    hud->ShowResultUI();
}

void BattleHudLink::GoldPickedUp(int amount) {
    Haptics::Buzz(Haptics::PickUpMilliseconds);
    // Only the number and the counter need the HUD; the buzz and the feedback happen without it.
    if (GameUIManger* hud = Hud()) {
        hud->CreateUIGetGoldNumber(amount);
        hud->ShowGameGoldNumber(amount);
    }
    if (HudFeedbackUI* f = feedback.Get()) f->GoldArrived();
}

void BattleHudLink::RepairPickedUp() { Haptics::Buzz(Haptics::PickUpMilliseconds); }

void BattleHudLink::EnemyHit(Ship& ship, int damage) {
    if (EnemyHpBarUI* bars = EnemyHpBarUI::Instance.Get()) bars->ShowHit(ship, damage);
}

int BattleHudLink::RunGold() const {
    GameUIManger* hud = Hud();
    return hud ? hud->getGoldNumber : 0;
}
