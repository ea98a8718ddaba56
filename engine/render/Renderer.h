// The GLES 3 renderer. Meshes and textures are registered once; each frame
// the caller submits mesh instances, particle emitters, trails and UI vertex
// arrays between BeginFrame and EndFrame, and EndFrame draws them: opaque
// meshes instanced by mesh and material, then see-through ones, trails,
// particles, and the UI last, in submission order. A mesh instance wholly
// outside the camera's view is not drawn. A shader that reads the sea foam
// (u_islands, u_wakes) is drawn an instance at a time, each given only the
// islands and wakes that reach it.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PerspectiveCamera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Trail.h"
#include "engine/render/UiVertex.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Renderer {
public:
    // The built-in shaders a Material can name.
    static constexpr const char* kLitShader = "Lit";
    static constexpr const char* kSeaShader = "Sea";

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GLES 3.0 context; false (logged) when the shaders do not build.
    bool Initialise();
    bool IsReady() const { return ready_; }

    // Keeps a copy of every mesh, texture and shader given from now on, so
    // that a lost GL context (a phone browser taking its GPU back) can be
    // rebuilt with every id as it was.
    void KeepForRestore(bool on) { keepForRestore_ = on; }
    // The context is gone: its objects are forgotten, nothing is drawn.
    void ContextLost();
    // A fresh context is current: rebuilds everything kept. False (logged)
    // when the shaders do not build or nothing was kept.
    bool ContextRestored();

    // A custom shader under `name`, for meshes or (see DrawUi) the UI. A mesh
    // shader gets the Lit shader's inputs (a_position, a_colour and the
    // instance's a_model0..3 and a_instanceColour and a_instanceTint at locations 0..7); every
    // shader gets the frame uniforms (u_viewProj, u_cameraPos, u_time, light
    // and fog) and every material property as a uniform of its name.
    bool RegisterShader(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool HasShader(const std::string& name) const;

    // 0 (logged) for an empty mesh.
    MeshId AddMesh(const Mesh& mesh);
    std::size_t MeshTriangles(MeshId mesh) const;
    // RGBA rows from the top; 0 (logged) for a bad size or missing pixels.
    TextureId AddTexture(int width, int height, const std::uint8_t* rgba, bool smooth);
    TextureId WhiteTexture() const { return whiteTexture_; }
    TextureId SoftDotTexture() const { return softDotTexture_; }

    void BeginFrame(int width, int height, float time);
    // Off: EndFrame keeps what earlier passes of this frame drew (only the
    // depth buffer is cleared), so UI drawn behind the world stays.
    void SetClearColour(bool clear) { clearColour_ = clear; }
    void SetCamera(const PerspectiveCamera& camera) { camera_ = camera; }
    void SetLighting(const SceneLighting& lighting) { lighting_ = lighting; }
    void SetSeaFoam(const SeaFoam& foam) { foam_ = foam; }

    // `colour` tints what the mesh lets be tinted; `tint` the whole of it,
    // as a material's colour does, but per instance, so that one material
    // serves copies tinted each their own way.
    void DrawMesh(MeshId mesh, const Material& material, const glm::mat4& model,
                  glm::vec4 colour = glm::vec4(1.0f), glm::vec4 tint = glm::vec4(1.0f));
    void DrawParticles(const ParticleEmitter& emitter);
    void DrawTrail(const Trail& trail);
    // UI triangles, drawn in submission order. With a material, its shader
    // (registered like any other; inputs a_position, a_uv, a_colour at 0..2,
    // uniforms u_screenSize, u_texture, u_time) and properties are used.
    void DrawUi(std::span<const UiVertex> vertices, TextureId texture, const Material* material = nullptr);

    void EndFrame();
    // Counts of the last EndFrame.
    const FrameStats& Stats() const { return stats_; }

private:
    struct InstanceData {
        glm::mat4 model;
        glm::vec4 colour;
        glm::vec4 tint;
    };
    struct MeshSlot {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;  // 0 for a triangle soup
        GLsizei vertexCount = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
        glm::vec3 boundsMin{0.0f};
        glm::vec3 boundsMax{0.0f};
    };
    struct Batch {
        MeshId mesh = 0;
        std::uint64_t key = 0;
        int program = -1;
        Material material;
        std::vector<InstanceData> instances;
        bool used = false;
        // This frame's instances in view: where they start in the instance buffer, and how many.
        std::size_t first = 0;
        std::size_t visible = 0;
    };
    // The islands and wakes that reach one sea instance, by their index in foam_.
    struct FoamSlice {
        int islands[SeaFoam::kMaxIslands];
        int wakes[SeaFoam::kMaxWakes];
        int islandCount = 0;
        int wakeCount = 0;
        bool operator==(const FoamSlice& other) const;
    };
    struct ParticleInstance {
        glm::vec4 centreSize;
        std::uint32_t rgba;
    };
    struct ParticleBatch {
        TextureId texture = 0;
        BlendMode blend = BlendMode::Alpha;
        std::vector<ParticleInstance> items;
    };
    struct TrailVertex {
        glm::vec3 position;
        glm::vec2 uv;
        std::uint32_t rgba;
    };
    struct UiDraw {
        TextureId texture;
        int program;
        int material;  // index into uiMaterials_, or -1
        std::uint64_t key;
        std::size_t first;
        std::size_t count;
    };

    int FindProgram(const std::string& name) const;
    void UseProgram(int program);
    void SetBlend(BlendMode blend);
    void BindTexture(TextureId texture);
    bool InView(const MeshSlot& mesh, const glm::mat4& model, const glm::mat4& viewProj) const;
    void DrawBatches();
    void DrawFoamBatch(const Batch& batch, const MeshSlot& mesh, ShaderProgram& program);
    FoamSlice FoamNear(const MeshSlot& mesh, const glm::mat4& model) const;
    void DrawInstances(const MeshSlot& mesh, std::size_t first, std::size_t count, bool foam);
    void DrawTrails();
    void DrawParticleBatches();
    void DrawUiList();
    void ApplyProperties(ShaderProgram& program, const Material& material);

    struct KeptTexture {
        TextureId id = 0;
        int width = 0;
        int height = 0;
        bool smooth = false;
        std::vector<std::uint8_t> rgba;
    };
    struct KeptShader {
        std::string name;
        std::string vertex;
        std::string fragment;
    };

    bool ready_ = false;
    bool clearColour_ = true;
    bool keepForRestore_ = false;
    bool restoring_ = false;
    std::vector<Mesh> keptMeshes_;
    std::vector<KeptTexture> keptTextures_;
    std::vector<KeptShader> keptShaders_;
    std::vector<ShaderProgram> programs_;
    std::vector<int> programFrame_;
    int particleProgram_ = -1;
    int trailProgram_ = -1;
    int uiProgram_ = -1;
    std::vector<MeshSlot> meshes_;
    std::vector<GLuint> textures_;
    TextureId whiteTexture_ = 0;
    TextureId softDotTexture_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint quadBuffer_ = 0;
    GLuint particleVao_ = 0;
    GLuint particleBuffer_ = 0;
    GLuint trailVao_ = 0;
    GLuint trailBuffer_ = 0;
    GLuint uiVao_ = 0;
    GLuint uiBuffer_ = 0;

    int frame_ = 0;
    int width_ = 1;
    int height_ = 1;
    float time_ = 0.0f;
    PerspectiveCamera camera_;
    SceneLighting lighting_;
    SeaFoam foam_;
    std::vector<Batch> batches_;
    std::vector<int> order_;
    std::vector<InstanceData> instanceStaging_;
    std::vector<glm::vec3> foamIslands_;  // one slice's, as the shader gets them
    std::vector<glm::vec4> foamWakes_;
    std::vector<ParticleBatch> particleBatches_;
    std::vector<TrailVertex> trailVertices_[2];  // alpha, additive
    std::vector<UiVertex> uiVertices_;
    std::vector<UiDraw> uiDraws_;
    std::vector<Material> uiMaterials_;  // reused slots: copies of this frame's UI materials
    std::size_t uiMaterialCount_ = 0;
    FrameStats stats_;
};

}  // namespace engine
