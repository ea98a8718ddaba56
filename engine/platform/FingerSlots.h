// Which finger is which pointer: each finger touching the screen holds the
// lowest free slot for as long as it touches, so pointer ids stay small and
// are reused (slot + 1 is the pointer id; the mouse is 0).
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class FingerSlots {
public:
    static constexpr int kMaxFingers = 10;

    // The finger's slot; with `claim`, a new finger gets the lowest free one.
    // -1 for an unknown finger, or when all ten are down.
    int Find(std::int64_t fingerId, bool claim) {
        for (int i = 0; i < kMaxFingers; ++i) {
            if (used_[Index(i)] && ids_[Index(i)] == fingerId) return i;
        }
        if (!claim) return -1;
        for (int i = 0; i < kMaxFingers; ++i) {
            if (!used_[Index(i)]) {
                used_[Index(i)] = true;
                ids_[Index(i)] = fingerId;
                return i;
            }
        }
        return -1;
    }
    void Release(int slot) {
        if (slot >= 0 && slot < kMaxFingers) used_[Index(slot)] = false;
    }

private:
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }
    std::array<std::int64_t, kMaxFingers> ids_{};
    std::array<bool, kMaxFingers> used_{};
};

}  // namespace engine
