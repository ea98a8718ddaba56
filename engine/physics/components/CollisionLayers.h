// The collision layers the content names, and which of them meet, read from
// "Config/CollisionLayers" in the content folder:
//
//   <CollisionLayers>
//     <Layer name="Hull"/>
//     <Layer name="Range" meets="Hull"/>
//   </CollisionLayers>
//
// Layer 0, "Default", is always there and meets every layer, so a collider
// that names no layer behaves as if there were no layers at all. Every other
// layer meets Default and the layers named in its own or their "meets"
// (either side is enough), and no other: itself only when it names itself.
// Colliders name their layer in templates and scenes: layer="Range".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/CollisionMatrix.h"

namespace engine {

class CollisionLayers {
public:
    static constexpr const char* kResourcePath = "Config/CollisionLayers";
    static constexpr const char* kDefaultName = "Default";

    // Only Default.
    CollisionLayers();

    // The content's layers; only Default when the content has no such file.
    static CollisionLayers Load();
    // Reads a layer file's text. Faults (a layer without a name or named
    // twice, more than 32 layers, "meets" naming no layer, text that is not
    // a layer file) are logged with `source` and skipped; the rest stands.
    static CollisionLayers Parse(std::string_view text, std::string_view source);

    // The layer's number; -1 for a name that is no layer. An empty name is
    // Default.
    int Find(std::string_view name) const;
    const std::string& Name(int layer) const;
    int Count() const { return static_cast<int>(names_.size()); }
    const CollisionMatrix& Matrix() const { return matrix_; }

private:
    std::vector<std::string> names_;
    CollisionMatrix matrix_;
};

}  // namespace engine
