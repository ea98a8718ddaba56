// Builds procedural meshes from their text specs ("Hull length=14 beam=3"),
// once per distinct spec, and uploads them to the renderer.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;

class MeshLibrary {
public:
    // The CPU mesh for a spec; false (and a log line, once) for a bad one.
    static bool Build(const std::string& spec, Mesh& out);
    // The kind word of a spec ("Island") and one of its numbers.
    static std::string KindOf(const std::string& spec);
    static float Number(const std::string& spec, const char* key, float fallback);

    // The renderer's mesh for a spec, built on first use; 0 for a bad spec.
    MeshId Get(Renderer& renderer, const std::string& spec);

private:
    std::unordered_map<std::string, MeshId> meshes_;
};

}  // namespace engine
