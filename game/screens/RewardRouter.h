// Who is paid for a rewarded video in the harbour. The ad manager has one
// mailbox for rewards, and both the menu (100 gold) and the sign-in (a
// doubled claim) show videos: the screen that asked for the video last takes
// its reward, as long as it still takes one; otherwise the menu does, where
// the player sees the gold. Each screen tells the router it is there; neither
// needs to know the other.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

class RewardRouter : public engine::SceneSystem {
public:
    enum class Asker { Nobody, Menu, DailyReward };

    explicit RewardRouter(engine::Scene& /*scene*/) {}

    // The router of the scene `screen` is in.
    static RewardRouter& Of(engine::Behaviour& screen) { return screen.GetScene().System<RewardRouter>(); }

    // `screen` takes the rewards of `who`. `takesNow` says whether it takes
    // one at this moment (null: always); `payNow` takes a waiting reward at
    // once, as its own per-frame poll would. Forgotten when `screen` is gone.
    void Serve(Asker who, engine::Behaviour& screen, std::function<bool()> takesNow, std::function<void()> payNow);

    // `who` is about to ask the ad manager for a video, and only `who` takes
    // its reward. A reward still waiting for an earlier asker is paid to it
    // first.
    void Ask(Asker who);
    // True, with the mailbox emptied, when a reward waits and belongs to `who`.
    bool Take(Asker who);
    // Whether the last video asked for (and not yet paid) was asked by `who`.
    bool AskedBy(Asker who) const { return asker_ == who; }
    // Pays a waiting reward to its screen now, not at its next poll.
    void PayWaiting();

private:
    struct Screen {
        Asker who;
        engine::Ref<engine::Behaviour> owner;
        std::function<bool()> takesNow;
        std::function<void()> payNow;
    };
    const Screen* Find(Asker who) const;
    bool TakesNow(const Screen* screen) const;
    // The screen a waiting reward belongs to; Nobody when none takes it.
    Asker Owner() const;

    std::vector<Screen> screens_;
    Asker asker_ = Asker::Nobody;
};
