// Material properties and the batching key.
#include "engine/render/Material.h"

#include "engine/core/Log.h"

#include <cstring>

namespace engine {
namespace {

// Properties sit in a small list searched by name, and everything that affects drawing is folded
// into one cached 64-bit key. Each setter that changes the material marks the key dirty, and
// DrawKey works it out again only when asked. A new setter must do the same, or the renderer would
// batch by a stale key.
constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Takes the running hash and returns the new one, so calls chain and the order of the pieces
// counts.
std::uint64_t HashBytes(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * kFnvPrime;
    }
    return hash;
}

}  // namespace

Material::Material() : Material("Lit") {}

// White is the neutral value for a multiplied colour, and setting it here means kColour is present
// from the start.
Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {
    SetColour(kColour, glm::vec4(1.0f));
}

void Material::SetShader(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    keyDirty_ = true;
}

// The pointer is good only until the next property is added, which may move the list.
MaterialProperty* Material::Find(std::string_view name) {
    for (MaterialProperty& p : properties_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

const MaterialProperty* Material::Find(std::string_view name) const {
    for (const MaterialProperty& p : properties_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

// One entry per name: setting it again overwrites value and kind in place and keeps its position,
// which the key depends on.
void Material::Set(std::string_view name, glm::vec4 value, bool isColour) {
    if (name.empty()) {
        Debug::Log("Material: ignoring a property with no name");
        return;
    }
    keyDirty_ = true;
    if (MaterialProperty* p = Find(name)) {
        if (p->isColour != isColour) {
            Debug::Log("Material: property " + std::string(name) + " changes kind");
        }
        p->value = value;
        p->isColour = isColour;
        return;
    }
    properties_.push_back({std::string(name), value, isColour});
}

void Material::SetColour(std::string_view name, glm::vec4 colour) { Set(name, colour, true); }

// The unused components are zeroed because DrawKey hashes all four.
void Material::SetFloat(std::string_view name, float value) { Set(name, glm::vec4(value, 0.0f, 0.0f, 0.0f), false); }

// A float stored under this name counts as missing, so the fallback comes back rather than a
// vector with only x filled.
glm::vec4 Material::GetColour(std::string_view name, glm::vec4 fallback) const {
    const MaterialProperty* p = Find(name);
    return p != nullptr && p->isColour ? p->value : fallback;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const MaterialProperty* p = Find(name);
    return p != nullptr && !p->isColour ? p->value.x : fallback;
}

bool Material::HasColour(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p != nullptr && p->isColour;
}

bool Material::HasFloat(std::string_view name) const {
    const MaterialProperty* p = Find(name);
    return p != nullptr && !p->isColour;
}

void Material::SetTexture(TextureId texture) {
    texture_ = texture;
    keyDirty_ = true;
}

void Material::SetBlend(BlendMode blend) {
    blend_ = blend;
    keyDirty_ = true;
}

// Const, yet it writes the cached key, so calls on one shared material must not overlap between
// threads.
std::uint64_t Material::DrawKey() const {
    if (!keyDirty_) {
        return key_;
    }
    std::uint64_t hash = HashBytes(kFnvOffset, shaderName_.data(), shaderName_.size());
    hash = HashBytes(hash, &texture_, sizeof texture_);
    hash = HashBytes(hash, &blend_, sizeof blend_);
    // Properties are hashed in the order they were first set.
    for (const MaterialProperty& p : properties_) {
        hash = HashBytes(hash, p.name.data(), p.name.size());
        hash = HashBytes(hash, &p.value, sizeof p.value);
    }
    key_ = hash;
    keyDirty_ = false;
    return key_;
}

}  // namespace engine
