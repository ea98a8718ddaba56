// The guns' cool-down clock: a countdown on the game clock that advances only
// when it is read, at most once per frame, so every reading in one frame agrees.
#pragma once

#include <cstdint>

class CountDownTimer {
public:
    // A timer made with autoStart runs full from now; without it, it waits
    // full and stopped until Start or Continue.
    CountDownTimer(float duration, bool autocycle, bool autoStart);

    bool IsAutoCycle = false;
    bool IsStoped = true;
    // Not clamped when written directly; GetPercent then treats <= 0 as done.
    float Duration = 0;

    void Reset(float duration, bool isStoped);
    void Start();
    void Pause();
    // Resumes from now: the time spent paused does not count.
    void Continue();
    void End();
    void UpdateLastTimeInfo();
    float UpdateCurrentTime();

    float CurrentTime() { return UpdateCurrentTime(); }
    bool IsTimeUp() { return UpdateCurrentTime() <= 0; }
    // Elapsed share of the countdown: 0 just started, 1 time up.
    float GetPercent();

private:
    float lastTime_ = 0;
    std::int64_t lastUpdateFrame_ = 0;
    // May go below zero: the overshoot is kept, not clamped.
    float currentTime_ = 0;
};
