// A mesh built on the CPU with a colour per vertex: a triangle soup, so each
// face keeps its own flat colour, or, for a surface whose colour and shape
// are the same on both sides of every edge (the sea's grid), shared vertices
// and a list of indices, three a triangle. The renderer uploads it once.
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
    // A shared vertex; its index. Makes the mesh indexed.
    std::uint32_t AddVertex(glm::vec3 position, std::uint32_t rgba);
    // A triangle of shared vertices; an index past the last vertex drops it (logged).
    void AddIndexedTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void Append(const Mesh& other, const glm::mat4& transform);
    void Clear() {
        vertices_.clear();
        indices_.clear();
        indexed_ = false;
    }

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    // Positions and colours may be changed in place; their number may not.
    std::vector<MeshVertex>& EditVertices() { return vertices_; }
    // Three a triangle for an indexed mesh; empty for a soup.
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    bool Indexed() const { return indexed_; }
    std::size_t TriangleCount() const { return (indexed_ ? indices_.size() : vertices_.size()) / 3; }
    bool Empty() const { return TriangleCount() == 0; }
    // Smallest box holding every vertex; zero size for an empty mesh.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

private:
    // Gives the soup so far the indices 0, 1, 2, ..., so shared vertices can join it.
    void MakeIndexed();

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    bool indexed_ = false;
};

}  // namespace engine
