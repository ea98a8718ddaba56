// What the battle asks of the scene's sound player: whether effects are
// switched on (the guns ask before they fire theirs) and the pick-ups'
// chimes. The battle owns this interface and the sound player implements
// it; with none registered the battle is silent.
#pragma once

class BattleSound {
public:
    virtual ~BattleSound() = default;

    static BattleSound* Current() { return current_; }
    static void Register(BattleSound* sound) { current_ = sound; }
    static void Leave(BattleSound* sound) {
        if (current_ == sound) current_ = nullptr;
    }

    virtual bool EffectsOn() const = 0;
    virtual void GoldChime() = 0;
    virtual void RepairChime() = 0;

private:
    static inline BattleSound* current_ = nullptr;
};
