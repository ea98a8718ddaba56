// Exact overlap tests between oriented boxes and spheres.
#include "engine/physics/Overlap.h"

#include <cmath>

namespace engine {

bool BoxBoxOverlap(const OrientedBox& a, const OrientedBox& b) {
    // Near-parallel edges make their cross product almost zero; padding the
    // absolute rotation keeps such axes from reporting a false separation.
    constexpr float kParallelPad = 1e-6f;
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;

    // Each row of the rotation is made just before its face axis is tried,
    // so most separated pairs leave before the whole rotation is known.
    float r[3][3];
    float absR[3][3];
    // Unrolled, the test runs in about two thirds of the instructions; -O2
    // leaves these small loops rolled.
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallelPad;
        }
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + eb[j]) {
            return false;
        }
    }
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tij) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool SphereBoxOverlap(const Sphere& s, const OrientedBox& b) {
    const glm::vec3 d = s.center - b.center;
    float distanceSq = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float along = glm::dot(d, b.axes[i]);
        const float outside = std::abs(along) - b.halfExtents[i];
        if (outside > 0.0f) {
            distanceSq += outside * outside;
        }
    }
    return distanceSq <= s.radius * s.radius;
}

bool SphereSphereOverlap(const Sphere& a, const Sphere& b) {
    const glm::vec3 d = b.center - a.center;
    const float reach = a.radius + b.radius;
    return glm::dot(d, d) <= reach * reach;
}

}  // namespace engine
