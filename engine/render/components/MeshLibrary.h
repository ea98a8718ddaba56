// Builds procedural meshes from their text recipes ("Hull length=14 beam=3"),
// once per distinct recipe, and uploads them to the renderer.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class MeshGroup;
class Renderer;

class MeshLibrary {
public:
    // The CPU mesh for a recipe; false (and a log line, once) for a bad one.
    static bool Build(const std::string& recipe, Mesh& out);
    // The kind word of a recipe ("Island") and one of its numbers.
    static std::string KindOf(const std::string& recipe);
    static float Number(const std::string& recipe, const char* key, float fallback);

    // The renderer's mesh for a recipe, built on first use; 0 for a bad recipe.
    MeshId Get(Renderer& renderer, const std::string& recipe);
    // A group's merged mesh, built the first time a group of its parts asks.
    MeshId Get(Renderer& renderer, const MeshGroup& group);

private:
    std::unordered_map<std::string, MeshId> meshes_;
};

}  // namespace engine
