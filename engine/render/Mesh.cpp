// Triangle soup assembly for procedural meshes.
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, std::uint32_t rgba) {
    vertices_.push_back({a, rgba});
    vertices_.push_back({b, rgba});
    vertices_.push_back({c, rgba});
}

void Mesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, std::uint32_t rgba) {
    AddTriangle(a, b, c, rgba);
    AddTriangle(a, c, d, rgba);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // A mirroring transform turns the faces inside out; keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const std::size_t start = vertices_.size();
    for (const MeshVertex& v : other.vertices_) {
        vertices_.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)), v.rgba});
    }
    if (mirrored) {
        for (std::size_t i = start; i + 2 < vertices_.size(); i += 3) {
            std::swap(vertices_[i + 1], vertices_[i + 2]);
        }
    }
}

glm::vec3 Mesh::BoundsMin() const {
    if (vertices_.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 result = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        result = glm::min(result, v.position);
    }
    return result;
}

glm::vec3 Mesh::BoundsMax() const {
    if (vertices_.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 result = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        result = glm::max(result, v.position);
    }
    return result;
}

}  // namespace engine
