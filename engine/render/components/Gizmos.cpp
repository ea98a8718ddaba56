// Wire shapes as line lists.
#include "engine/render/components/Gizmos.h"

namespace engine {

void Gizmos::DrawLine(Vec3 from, Vec3 to) {
    if (enabled_) lines_.push_back({from, to, color});
}

void Gizmos::DrawWireCube(Vec3 centre, Vec3 size) {
    if (!enabled_) return;
    const Vec3 h = size * 0.5f;
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        corner[i] = centre + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    }
    // Corners differing in one bit share an edge.
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (!(i & bit)) lines_.push_back({corner[i], corner[i | bit], color});
        }
    }
}

void Gizmos::Clear() {
    lines_.clear();
    color = {1, 1, 1, 1};
}

}  // namespace engine
