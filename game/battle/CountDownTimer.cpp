// The countdown's arithmetic on the engine's clock and frame counter.
#include "game/battle/CountDownTimer.h"

#include <algorithm>

#include "engine/core/Time.h"

CountDownTimer::CountDownTimer(float duration, bool autocycle, bool autoStart)
    : IsAutoCycle(autocycle), IsStoped(true), Duration(std::max(0.0f, duration)) {
    Reset(duration, !autoStart);
}

void CountDownTimer::Reset(float duration, bool isStoped) {
    UpdateLastTimeInfo();
    Duration = std::max(0.0f, duration);
    currentTime_ = Duration;
    IsStoped = isStoped;
}

void CountDownTimer::Start() { Reset(Duration, false); }

void CountDownTimer::Pause() {
    UpdateCurrentTime();
    IsStoped = true;
}

void CountDownTimer::Continue() {
    UpdateLastTimeInfo();
    IsStoped = false;
}

void CountDownTimer::End() {
    IsStoped = true;
    currentTime_ = 0;
}

void CountDownTimer::UpdateLastTimeInfo() {
    lastTime_ = engine::Time::time();
    lastUpdateFrame_ = engine::Time::frameCount();
}

float CountDownTimer::UpdateCurrentTime() {
    if (IsStoped) return currentTime_;
    if (lastUpdateFrame_ == engine::Time::frameCount()) return currentTime_;
    if (currentTime_ <= 0) {
        // An auto-cycling timer drops the overshoot and starts over from
        // this reading; a plain one stays up until someone restarts it.
        if (IsAutoCycle) Reset(Duration, false);
        return currentTime_;
    }
    const float now = engine::Time::time();
    currentTime_ -= now - lastTime_;
    lastTime_ = now;
    lastUpdateFrame_ = engine::Time::frameCount();
    return currentTime_;
}

float CountDownTimer::GetPercent() {
    UpdateCurrentTime();
    if (currentTime_ <= 0) return 1;
    if (Duration <= 0) return 1;
    return 1 - currentTime_ / Duration;
}
