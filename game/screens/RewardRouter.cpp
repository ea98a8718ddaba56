// The harbour's rewarded videos, paid to the screen that asked for them.
#include "game/screens/RewardRouter.h"

#include <utility>

#include "game/ads/AddGoogleAdMob.h"

namespace {

bool RewardWaiting() {
    AddGoogleAdMob* ads = AddGoogleAdMob::Instance;
    return ads && ads->rewardNumber.load() > 0;
}

}  // namespace

void RewardRouter::Serve(Asker who, engine::Behaviour& screen, std::function<bool()> takesNow,
                         std::function<void()> payNow) {
    screens_.push_back(Screen{who, engine::Ref<engine::Behaviour>(&screen), std::move(takesNow), std::move(payNow)});
}

const RewardRouter::Screen* RewardRouter::Find(Asker who) const {
    for (const Screen& s : screens_) {
        if (s.who == who && s.owner) return &s;
    }
    return nullptr;
}

bool RewardRouter::TakesNow(const Screen* screen) const {
    return screen && (!screen->takesNow || screen->takesNow());
}

RewardRouter::Asker RewardRouter::Owner() const {
    if (asker_ != Asker::Nobody && asker_ != Asker::Menu && TakesNow(Find(asker_))) return asker_;
    // A reward nobody asked for is the menu's, and so is one whose asker no
    // longer takes it; with no menu, the first screen that takes one now.
    if (Find(Asker::Menu)) return Asker::Menu;
    for (const Screen& s : screens_) {
        if (s.owner && TakesNow(&s)) return s.who;
    }
    return Asker::Nobody;
}

void RewardRouter::Ask(Asker who) {
    PayWaiting();
    asker_ = who;
}

bool RewardRouter::Take(Asker who) {
    if (!RewardWaiting() || Owner() != who) return false;
    AddGoogleAdMob::Instance->rewardNumber.exchange(0);
    asker_ = Asker::Nobody;
    return true;
}

void RewardRouter::PayWaiting() {
    if (!RewardWaiting()) return;
    if (const Screen* s = Find(Owner()); s && s->payNow) s->payNow();
}
