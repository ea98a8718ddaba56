// Insets kept sane whatever a platform reports.
#include "engine/core/ScreenInsets.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Two insets on one axis, scaled down together when they take too much.
void ClampPair(float& a, float& b, float length) {
    a = std::isfinite(a) ? std::max(0.0f, a) : 0.0f;
    b = std::isfinite(b) ? std::max(0.0f, b) : 0.0f;
    const float most = std::max(0.0f, length) * 0.5f;
    if (a + b > most && a + b > 0) {
        const float k = most / (a + b);
        a *= k;
        b *= k;
    }
}

}  // namespace

ScreenInsets ScreenInsets::ClampedTo(int width, int height) const {
    ScreenInsets s = *this;
    ClampPair(s.left, s.right, static_cast<float>(width));
    ClampPair(s.top, s.bottom, static_cast<float>(height));
    return s;
}

}  // namespace engine
