// A mesh built on the CPU: a triangle soup with a colour per vertex, so each
// face keeps its own flat colour. The renderer uploads it once.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    // RGB is the surface colour; alpha says how much of it takes the
    // instance colour (255: fully team-coloured, 0: keeps its own colour).
    std::uint32_t rgba;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::vector<MeshVertex> vertices) : vertices_(std::move(vertices)) {}
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, std::uint32_t rgba);
    // A quad a-b-c-d in order around its edge.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, std::uint32_t rgba);
    void Append(const Mesh& other, const glm::mat4& transform);
    void Clear() { vertices_.clear(); }

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    std::size_t TriangleCount() const { return vertices_.size() / 3; }
    bool Empty() const { return vertices_.empty(); }
    // Smallest box holding every vertex; zero size for an empty mesh.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

private:
    std::vector<MeshVertex> vertices_;
};

}  // namespace engine
