// Exact overlap tests between oriented boxes and spheres. Touching counts as
// overlapping, so a shell grazing a hull still hits it.
#pragma once

#include "engine/physics/Shapes.h"

namespace engine {

// Separating-axis test on the 15 axes of two boxes: three face normals of
// each and the nine edge-pair cross products.
bool BoxBoxOverlap(const OrientedBox& a, const OrientedBox& b);
// The sphere against the point of the box closest to its centre.
bool SphereBoxOverlap(const Sphere& s, const OrientedBox& b);
bool SphereSphereOverlap(const Sphere& a, const Sphere& b);

}  // namespace engine
