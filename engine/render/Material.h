// How a surface is drawn: a shader chosen by name, a blend mode, a texture
// and named colour and float properties that reach the shader as uniforms of
// the same name. A Material is a value: a copy is an independent instance.
#pragma once

#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MaterialProperty {
    std::string name;
    glm::vec4 value{0.0f};
    bool isColour = false;
};

class Material {
public:
    // The main colour every built-in shader multiplies in.
    static constexpr std::string_view kColour = "_Color";

    Material();
    explicit Material(std::string shaderName);

    const std::string& ShaderName() const { return shaderName_; }
    void SetShader(std::string shaderName);

    void SetColour(std::string_view name, glm::vec4 colour);
    void SetFloat(std::string_view name, float value);
    // The fallback when the material has no such property (or it is of the other kind).
    glm::vec4 GetColour(std::string_view name, glm::vec4 fallback = glm::vec4(1.0f)) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasColour(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    const std::vector<MaterialProperty>& Properties() const { return properties_; }

    void SetColour(glm::vec4 colour) { SetColour(kColour, colour); }
    glm::vec4 Colour() const { return GetColour(kColour); }

    void SetTexture(TextureId texture);
    TextureId Texture() const { return texture_; }
    void SetBlend(BlendMode blend);
    BlendMode Blend() const { return blend_; }

    // Equal for materials that draw the same; the renderer batches by it.
    std::uint64_t DrawKey() const;

private:
    MaterialProperty* Find(std::string_view name);
    const MaterialProperty* Find(std::string_view name) const;
    void Set(std::string_view name, glm::vec4 value, bool isColour);

    std::string shaderName_;
    std::vector<MaterialProperty> properties_;
    TextureId texture_ = 0;
    BlendMode blend_ = BlendMode::Opaque;
    mutable std::uint64_t key_ = 0;
    mutable bool keyDirty_ = true;
};

}  // namespace engine
