// Triangle soups and indexed triangles for procedural meshes.
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// A mesh starts as a triangle soup, where each three vertices in a row are a triangle, and turns
// indexed for good once a shared vertex or an indexed triangle is added or an indexed mesh is
// appended. This method works in both forms: it stores three fresh vertices and, when indexed,
// names them in order. The bounds are worked out afresh from the vertices at each call.
void Mesh::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, std::uint32_t rgba) {
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, rgba});
    vertices_.push_back({b, rgba});
    vertices_.push_back({c, rgba});
    if (indexed_) {
        indices_.insert(indices_.end(), {first, first + 1, first + 2});
    }
}

// The returned index is what AddIndexedTriangle takes. The vertex draws nothing until a triangle
// names it.
std::uint32_t Mesh::AddVertex(glm::vec3 position, std::uint32_t rgba) {
    MakeIndexed();
    vertices_.push_back({position, rgba});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void Mesh::AddIndexedTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    MakeIndexed();
    if (std::max({a, b, c}) >= vertices_.size()) {
        Debug::Log("Mesh: a triangle names a vertex the mesh does not have; dropped");
        return;
    }
    indices_.insert(indices_.end(), {a, b, c});
}

// The soup's triangles are kept by giving each vertex its own index: two triangles become 0 to 5.
void Mesh::MakeIndexed() {
    if (indexed_) {
        return;
    }
    indexed_ = true;
    indices_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        indices_[i] = static_cast<std::uint32_t>(i);
    }
}

// Split along a to c, so the corners must go round the edge in order. Six vertices are stored, a
// and c twice.
void Mesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, std::uint32_t rgba) {
    AddTriangle(a, b, c, rgba);
    AddTriangle(a, c, d, rgba);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // A mirroring transform turns the faces inside out; keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // Must come before firstIndex is read, so that the mirror swap below touches only the new
    // triangles.
    if (other.indexed_) {
        MakeIndexed();
    }
    const std::size_t start = vertices_.size();
    const std::size_t firstIndex = indices_.size();
    for (const MeshVertex& v : other.vertices_) {
        vertices_.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)), v.rgba});
    }
    if (indexed_) {
        const auto base = static_cast<std::uint32_t>(start);
        for (std::size_t i = 0; i < other.vertices_.size(); ++i) {
            if (!other.indexed_) indices_.push_back(base + static_cast<std::uint32_t>(i));
        }
        // Indices shift past the vertices already here: with 6 present, index 2 becomes 8.
        for (std::uint32_t i : other.indices_) {
            indices_.push_back(base + i);
        }
        if (mirrored) {
            for (std::size_t i = firstIndex; i + 2 < indices_.size(); i += 3) {
                // Swapping two corners reverses the winding.
                std::swap(indices_[i + 1], indices_[i + 2]);
            }
        }
        return;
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
    // Starts from a real vertex, not zero: a mesh spanning x 5 to 7 must give 5.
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
