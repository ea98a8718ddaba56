// Mesh recipes: a kind, then key=value pairs; vectors are written x,y,z.
#include "engine/render/components/MeshLibrary.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Renderer.h"
#include "engine/render/components/MeshGroup.h"

namespace engine {
namespace {

// Finds "key=" only at the start of the recipe or right after a space, and hands back the text up
// to the next space. The result is a view into the recipe, so it must not outlive that string;
// when the key is missing, out is left as it was.
bool Value(const std::string& recipe, const char* key, std::string_view& out) {
    std::string needle = std::string(key) + "=";
    std::size_t at = 0;
    while ((at = recipe.find(needle, at)) != std::string::npos) {
        // Without this test a key would match the tail of a longer one: in "Hull xlength=3
        // length=14", asking for "length" must pass over the 3 and reach 14.
        if (at == 0 || recipe[at - 1] == ' ') {
            std::size_t start = at + needle.size();
            std::size_t end = recipe.find(' ', start);
            out = std::string_view(recipe).substr(start, end == std::string::npos ? std::string::npos : end - start);
            return true;
        }
        at += needle.size();
    }
    return false;
}

// Takes three numbers, or one for all three axes: "Box size=2" gives (2, 2, 2). A space ends a
// value, so the three must be written without spaces between them.
glm::vec3 Vector(const std::string& recipe, const char* key, glm::vec3 fallback) {
    std::string_view v;
    glm::vec3 out = fallback;
    if (Value(recipe, key, v) && !codec::ParseFloats(v, &out.x, 3)) {
        float uniform = 0;
        if (codec::ParseFloat(v, uniform)) return glm::vec3(uniform);
        return fallback;
    }
    return out;
}

constexpr std::uint32_t kWhite = 0xffffffffu;

}  // namespace

// A recipe with no space is all kind: find gives npos and substr then keeps the whole text, so
// "Sphere" builds with its default numbers.
std::string MeshLibrary::KindOf(const std::string& recipe) { return recipe.substr(0, recipe.find(' ')); }

// A missing key and an unreadable number both give the fallback, and neither is logged.
float MeshLibrary::Number(const std::string& recipe, const char* key, float fallback) {
    std::string_view v;
    float out = fallback;
    if (Value(recipe, key, v) && !codec::ParseFloat(v, out)) return fallback;
    return out;
}

// Only an unknown kind fails, leaving out untouched. Nothing is logged here; the callers do that
// with what they know of the recipe's owner.
bool MeshLibrary::Build(const std::string& recipe, Mesh& out) {
    std::string kind = KindOf(recipe);
    auto n = [&](const char* key, float fallback) { return Number(recipe, key, fallback); };
    if (kind == "Hull") {
        out = MeshFactory::Hull({n("length", 10), n("beam", 2.4f), n("height", 1)});
    } else if (kind == "Superstructure") {
        out = MeshFactory::Superstructure(n("width", 1.6f), n("length", 3), n("height", 1.5f));
    } else if (kind == "Turret") {
        out = MeshFactory::Turret(n("radius", 0.6f), n("height", 0.5f));
    } else if (kind == "Barrel") {
        out = MeshFactory::Barrel(n("length", 1.5f), n("radius", 0.1f));
    } else if (kind == "Box") {
        out = MeshFactory::Box(Vector(recipe, "size", glm::vec3(1)), kWhite);
    } else if (kind == "Cylinder") {
        // Counts are read as floats and cut to whole numbers, so "segments=12.9" makes 12.
        out = MeshFactory::Cylinder(n("radius", 0.5f), n("height", 1), static_cast<int>(n("segments", 12)), kWhite);
    } else if (kind == "Sphere") {
        out = MeshFactory::Sphere(n("radius", 0.5f), static_cast<int>(n("rings", 6)), static_cast<int>(n("segments", 10)), kWhite);
    } else if (kind == "Island") {
        IslandParams p;
        p.radius = n("radius", 8);
        p.height = n("height", 4);
        p.seed = static_cast<std::uint32_t>(n("seed", 1));
        p.rocks = static_cast<int>(n("rocks", 4));
        p.trees = static_cast<int>(n("trees", 5));
        out = MeshFactory::Island(p);
    } else if (kind == "GoldCoin") {
        out = MeshFactory::GoldCoin(n("radius", 0.6f), n("thickness", 0.15f));
    } else if (kind == "RepairCross") {
        out = MeshFactory::RepairCross(n("size", 1), n("thickness", 0.3f));
    } else if (kind == "SeaTile") {
        out = MeshFactory::SeaTile(n("size", 100), static_cast<int>(n("cells", 32)));
    } else {
        return false;
    }
    return true;
}

// The cache goes by the exact text: the same numbers in another order make a second mesh.
MeshId MeshLibrary::Get(Renderer& renderer, const std::string& recipe) {
    auto it = meshes_.find(recipe);
    if (it != meshes_.end()) return it->second;
    Mesh mesh;
    MeshId id = 0;
    if (Build(recipe, mesh)) {
        id = renderer.AddMesh(mesh);
    } else {
        Debug::Log("unknown mesh '" + recipe + "'");
    }
    // Failures are stored too, as 0, so a bad recipe is tried and logged once rather than at every
    // request.
    meshes_[recipe] = id;
    return id;
}

// Group keys share the map with recipes; they begin with "Group", which is no kind Build knows.
// Keys hold rounded numbers, so part colours 0.5 and 0.50001 name the same mesh, and the first
// group to ask supplies it for the others.
MeshId MeshLibrary::Get(Renderer& renderer, const MeshGroup& group) {
    auto it = meshes_.find(group.Key());
    if (it != meshes_.end()) return it->second;
    Mesh mesh;
    const MeshId id = group.Build(mesh) ? renderer.AddMesh(mesh) : 0;
    meshes_[group.Key()] = id;
    return id;
}

}  // namespace engine
