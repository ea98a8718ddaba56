// Debug drawing from behaviours' OnDrawGizmos: while switched on, the scene
// renderer asks the scene for its gizmos every frame and draws the wire
// shapes collected here as thin lines over the world.
#pragma once

#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class Gizmos {
public:
    struct Line {
        Vec3 from;
        Vec3 to;
        Color color;
    };

    // The colour of the shapes drawn next.
    static inline Color color{1, 1, 1, 1};

    static void SetEnabled(bool on) { enabled_ = on; }
    static bool Enabled() { return enabled_; }

    // Both are ignored while gizmos are off.
    static void DrawLine(Vec3 from, Vec3 to);
    static void DrawWireCube(Vec3 centre, Vec3 size);

    static const std::vector<Line>& Lines() { return lines_; }
    // Starts a frame's collection; the colour goes back to white.
    static void Clear();

private:
    static inline bool enabled_ = false;
    static inline std::vector<Line> lines_;
};

}  // namespace engine
