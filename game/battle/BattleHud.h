// What the battle asks of the screen laid over it: the player's hit-point
// bar and where it hangs, the run's gold, the result, and the feedback that
// makes hits, pick-ups and the sinking read (on screen and in the hand).
// The battle owns this interface and the HUD implements it, so the ships
// never reach into the screens; with no HUD registered (ships tested on
// their own) the battle plays on and shows nothing.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine {
class Slider;
class Transform;
}  // namespace engine

class Ship;

class BattleHud {
public:
    virtual ~BattleHud() = default;

    // The HUD of the loaded battle, or null.
    static BattleHud* Current() { return current_; }
    // A HUD registers as it wakes and leaves as it goes; leaving clears the
    // slot only when it still holds that HUD.
    static void Register(BattleHud* hud) { current_ = hud; }
    static void Leave(BattleHud* hud) {
        if (current_ == hud) current_ = nullptr;
    }

    virtual engine::Slider* PlayerHpBar() = 0;
    // The bar's local position to hang `up` canvas units over `target`.
    virtual engine::Vec3 PlaceOver(const engine::Transform* target, float up) const = 0;
    virtual void PlayerHit(int damage) = 0;
    // The player's ship has begun to go down.
    virtual void PlayerSinking() = 0;
    // Its sinking is over: the result screen.
    virtual void ShowResult() = 0;
    virtual void GoldPickedUp(int amount) = 0;
    virtual void RepairPickedUp() = 0;
    virtual void EnemyHit(Ship& ship, int damage) = 0;
    // Gold the run has earned so far.
    virtual int RunGold() const = 0;

private:
    static inline BattleHud* current_ = nullptr;
};
