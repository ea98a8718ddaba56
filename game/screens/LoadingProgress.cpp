// The arithmetic and text of the loading percentages.
#include "game/screens/LoadingProgress.h"

#include <algorithm>
#include <charconv>

#include "engine/ui/Text.h"

// Eases a progress value, stretches it and writes it as text, keeping no state: the caller stores
// the smoothed value and passes it back each frame. The clamp stops a long frame from overshooting
// the target.
float LoadingProgress::Smooth(float temProgress, float progress, float deltaTime) {
    const float t = std::clamp(deltaTime, 0.0f, 1.0f);
    return temProgress + (progress - temProgress) * t;
}

float LoadingProgress::Shown(float temProgress) { return temProgress / 9 * 10; }

void LoadingProgress::ShowPercent(engine::Text& text, float shown) {
    char buffer[16];
    // The last byte is held back for the percent sign.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<int>(shown * 100));
    if (ec != std::errc()) return;
    *end++ = '%';
    text.text.assign(buffer, end);
}
