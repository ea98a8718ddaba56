// GLES 3 drawing: instanced mesh batches, sea, trails, particles and UI.
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Gathers a frame's draws on the CPU and hands them to GL at its end. Between BeginFrame and
// EndFrame the mesh, particle, trail and UI calls only fill lists; EndFrame then culls, uploads
// and draws them in the order meshes, trails, particles, UI. Camera, lighting and foam are read in
// EndFrame, though DrawTrail also reads the camera at the moment it is called. Initialise must
// succeed before resources are added. Mesh and texture ids are positions in their lists plus one,
// so the lists never shrink until the context is lost, and ContextRestored refills them in the
// same order.
std::uint32_t PackColour(glm::vec4 c) {
    // The added half rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. Clamping first
    // keeps values above 1 from overflowing the byte.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return PackRgba(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// How far a vertex shader may move a surface from its mesh (the sea's waves
// lift it well under this), so that culling never cuts off what is seen.
constexpr float kCullMargin = 2.0f;
// How far past its shore an island still shows in the sea: its shallows fade
// out by 9 m, and a few metres more keep a triangle that straddles that line
// shading as it would with every island.
constexpr float kShoreReach = 20.0f;

}  // namespace

// Needs the GL context to be current. When the renderer is not ready there is nothing to delete:
// either Initialise never succeeded, or ContextLost has already dropped the names.
Renderer::~Renderer() {
    if (!ready_) {
        return;
    }
    for (const MeshSlot& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        if (m.ebo != 0) glDeleteBuffers(1, &m.ebo);
    }
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    const GLuint buffers[] = {instanceBuffer_, quadBuffer_, particleBuffer_, trailBuffer_, uiBuffer_};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {particleVao_, trailVao_, uiVao_};
    glDeleteVertexArrays(3, arrays);
}

// All five programs are built into locals before one is stored, so a failure leaves the lists
// untouched and the call can be repeated. Once ready, another call does nothing.
bool Renderer::Initialise() {
    if (ready_) {
        return true;
    }
    ShaderProgram lit;
    ShaderProgram sea;
    ShaderProgram particle;
    ShaderProgram trail;
    ShaderProgram ui;
    if (!lit.Build(kLitShader, shaders::kLitVertex, shaders::kLitFragment) ||
        !sea.Build(kSeaShader, shaders::kSeaVertex, shaders::kSeaFragment) ||
        !particle.Build("Particle", shaders::kParticleVertex, shaders::kParticleFragment) ||
        !trail.Build("Trail", shaders::kTrailVertex, shaders::kTrailFragment) ||
        !ui.Build("UI", shaders::kUiVertex, shaders::kUiFragment)) {
        Debug::Log("Renderer: built-in shaders failed; nothing will be drawn");
        return false;
    }
    // The lit program has to be the first one stored: DrawMesh falls back to index 0 when a
    // material's shader is missing.
    programs_.push_back(std::move(lit));
    programs_.push_back(std::move(sea));
    particleProgram_ = static_cast<int>(programs_.size());
    programs_.push_back(std::move(particle));
    trailProgram_ = static_cast<int>(programs_.size());
    programs_.push_back(std::move(trail));
    uiProgram_ = static_cast<int>(programs_.size());
    programs_.push_back(std::move(ui));
    // -1 matches no frame in progress, so the first UseProgram of each program sends the shared
    // uniforms.
    programFrame_.assign(programs_.size(), -1);
    // Set before the textures below are made, because AddTexture refuses to work until the
    // renderer is ready.
    ready_ = true;

    glGenBuffers(1, &instanceBuffer_);

    // Two triangles forming a unit square centred on zero; their six corners are the six vertices
    // DrawParticleBatches asks for per particle.
    static const float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(0));
    // A divisor of 1 steps this attribute once per particle, while attribute 0 steps once per
    // corner.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    // GL_TRUE turns the packed bytes back into 0..1 floats, the reverse of PackColour.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleInstance), Offset(sizeof(glm::vec4)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &trailVao_);
    glBindVertexArray(trailVao_);
    glGenBuffers(1, &trailBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, trailBuffer_);
    glEnableVertexAttribArray(0);
    // These offsets follow the order position, texture coordinates, colour in which DrawTrail
    // fills a TrailVertex; a change to the struct must be made here too.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(sizeof(glm::vec3)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TrailVertex), Offset(sizeof(glm::vec3) + sizeof(glm::vec2)));

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), Offset(4 * sizeof(float)));
    glBindVertexArray(0);

    // One white pixel is bound whenever a draw names no texture or an unknown one, so a sampler
    // always has something valid to read.
    const std::uint8_t white[] = {255, 255, 255, 255};
    whiteTexture_ = AddTexture(1, 1, white, false);
    constexpr int kDot = 64;
    std::vector<std::uint8_t> dot(kDot * kDot * 4);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            // Measured at pixel centres so the dot is symmetric: column 0 gives -0.984 and column
            // 63 gives +0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
            const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* p = &dot[static_cast<std::size_t>((y * kDot + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // The power pulls the fade inwards: halfway out, 0.5 to the 1.4 is about 0.379, so
            // alpha is 96 instead of 127. Corners lie further than 1 from the centre and were
            // clamped to 0.
            p[3] = static_cast<std::uint8_t>(std::pow(falloff, 1.4f) * 255.0f);
        }
    }
    softDotTexture_ = AddTexture(kDot, kDot, dot.data(), true);
    return true;
}

// Builds the new program before touching anything, so a shader that fails to build leaves an
// earlier one of the same name in use. A name already known is replaced at its index, built-in
// ones included.
bool Renderer::RegisterShader(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    if (!ready_) {
        Debug::Log("Renderer: RegisterShader before Initialise: " + name);
        return false;
    }
    ShaderProgram program;
    if (!program.Build(name, vertexSource, fragmentSource)) {
        return false;
    }
    // Skipped while restoring, since ContextRestored is then walking this very list and passing
    // pointers into its strings.
    if (keepForRestore_ && !restoring_) {
        auto kept = std::find_if(keptShaders_.begin(), keptShaders_.end(), [&](const KeptShader& k) { return k.name == name; });
        // One entry per name, holding the newest sources at the place where the name was first
        // registered.
        if (kept == keptShaders_.end()) kept = keptShaders_.insert(keptShaders_.end(), KeptShader{name, {}, {}});
        kept->vertex = vertexSource;
        kept->fragment = fragmentSource;
    }
    int index = FindProgram(name);
    if (index >= 0) {
        programs_[static_cast<std::size_t>(index)] = std::move(program);
    } else {
        index = static_cast<int>(programs_.size());
        programs_.push_back(std::move(program));
        programFrame_.push_back(-1);
    }
    // Indices never move, so queued batches stay valid; those that asked
    // for this shader (and fell back while it was missing) now get it.
    for (Batch& b : batches_) {
        if (b.material.ShaderName() == name) b.program = index;
    }
    return true;
}

bool Renderer::HasShader(const std::string& name) const { return FindProgram(name) >= 0; }

// Names are unique because RegisterShader replaces in place, so the first match is the only one.
// The -1 for a missing name is what makes the draw calls fall back.
int Renderer::FindProgram(const std::string& name) const {
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        if (programs_[i].Name() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Uploads the mesh into its own vertex array and keeps only counts and bounds for drawing and
// culling. The id is the slot's index plus one, which leaves 0 free to mean refused.
MeshId Renderer::AddMesh(const Mesh& mesh) {
    if (!ready_ || mesh.Empty()) {
        Debug::Log(ready_ ? "Renderer: not adding an empty mesh" : "Renderer: AddMesh before Initialise");
        return 0;
    }
    MeshSlot slot;
    slot.vertexCount = static_cast<GLsizei>(mesh.Vertices().size());
    slot.boundsMin = mesh.BoundsMin();
    slot.boundsMax = mesh.BoundsMax();
    glGenVertexArrays(1, &slot.vao);
    // Bound before the buffers because the vertex array records the index buffer binding and the
    // attribute layout; drawing later binds only this.
    glBindVertexArray(slot.vao);
    glGenBuffers(1, &slot.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    if (mesh.Indexed()) {
        const std::vector<std::uint32_t>& indices = mesh.Indices();
        slot.indexCount = static_cast<GLsizei>(indices.size());
        glGenBuffers(1, &slot.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ebo);
        // Half the bytes where the vertices allow it: phones fetch less.
        if (mesh.Vertices().size() <= 65536) {
            // With 65536 vertices the highest index is 65535, the largest a 16-bit value holds, so
            // the narrowing loses nothing.
            std::vector<std::uint16_t> shortIndices(indices.begin(), indices.end());
            slot.indexType = GL_UNSIGNED_SHORT;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * sizeof(std::uint16_t)),
                         shortIndices.data(), GL_STATIC_DRAW);
        } else {
            slot.indexType = GL_UNSIGNED_INT;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
        }
    }
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), Offset(sizeof(glm::vec3)));
    // Attributes 2 to 5 take the model matrix's columns, 6 the colour and 7 the tint, each
    // stepping once per instance. Their pointers are left to DrawInstances, as they depend on
    // where a batch starts in the shared buffer.
    for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    meshes_.push_back(slot);
    if (keepForRestore_ && !restoring_) {
        // Keeps keptMeshes_[i] in step with meshes_[i]: if two meshes were added before keeping
        // began, the third still lands at index 2.
        keptMeshes_.resize(meshes_.size());
        keptMeshes_.back() = mesh;
    }
    return static_cast<MeshId>(meshes_.size());
}

// An unknown id counts as zero triangles. An index buffer of 0 marks a mesh without indices, whose
// vertices are taken three at a time.
std::size_t Renderer::MeshTriangles(MeshId mesh) const {
    if (mesh < 1 || mesh > meshes_.size()) return 0;
    const MeshSlot& slot = meshes_[mesh - 1];
    return static_cast<std::size_t>((slot.ebo != 0 ? slot.indexCount : slot.vertexCount) / 3);
}

// Reads width * height * 4 bytes from rgba, rows packed without gaps, and returns the list
// position plus one, or 0 when refused.
TextureId Renderer::AddTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    if (!ready_ || width <= 0 || height <= 0 || rgba == nullptr) {
        Debug::Log("Renderer: not adding a texture without pixels or size");
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // line the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.push_back(texture);
    if (keepForRestore_ && !restoring_) {
        // Widened before multiplying, so a large texture's byte count does not overflow an int.
        const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        keptTextures_.push_back({static_cast<TextureId>(textures_.size()), width, height, smooth,
                                 std::vector<std::uint8_t>(rgba, rgba + bytes)});
    }
    return static_cast<TextureId>(textures_.size());
}

// Calls no glDelete: the objects went with their context, and the same numbers may name new
// objects in the next one. The kept shaders, meshes and textures stay, as ContextRestored rebuilds
// from them.
void Renderer::ContextLost() {
    for (ShaderProgram& p : programs_) p.Forget();
    programs_.clear();
    programFrame_.clear();
    meshes_.clear();
    textures_.clear();
    instanceBuffer_ = quadBuffer_ = particleVao_ = particleBuffer_ = trailVao_ = trailBuffer_ = uiVao_ = uiBuffer_ = 0;
    // Queued draws go too, since they hold mesh ids and program indices into the lists just
    // emptied.
    batches_.clear();
    particleBatches_.clear();
    uiDraws_.clear();
    uiVertices_.clear();
    ready_ = false;
}

// Replays the kept resources through the ordinary add calls and checks that each id comes out as
// before. The first failure sticks in ok, and the later steps are then skipped.
bool Renderer::ContextRestored() {
    if (ready_) ContextLost();
    if (!keepForRestore_) {
        Debug::Log("Renderer: nothing was kept to rebuild the GL context with");
        return false;
    }
    // Built-ins first, then everything in the order it was given, so every
    // id the scene holds points where it did. A mesh given before keeping
    // began leaves a gap that makes the ids disagree.
    restoring_ = true;
    bool ok = Initialise();
    for (const KeptShader& k : keptShaders_) ok = ok && RegisterShader(k.name, k.vertex.c_str(), k.fragment.c_str());
    // AddMesh returns 0 when it refuses, which can never equal i + 1, so a refusal fails this
    // check as well as a shifted id does.
    for (std::size_t i = 0; ok && i < keptMeshes_.size(); ++i) {
        ok = AddMesh(keptMeshes_[i]) == static_cast<MeshId>(i + 1);
    }
    for (const KeptTexture& k : keptTextures_) {
        // Initialise has just made the white pixel and the soft dot again as ids 1 and 2. If they
        // were kept the first time, replaying them would push each later texture's id up by two.
        if (!ok || k.id <= textures_.size()) continue;
        ok = AddTexture(k.width, k.height, k.rgba.data(), k.smooth) == k.id;
    }
    restoring_ = false;
    if (!ok) Debug::Log("Renderer: the GL context could not be rebuilt");
    return ok;
}

// Empties the lists but leaves their batches and storage in place, so a steady scene soon stops
// allocating.
void Renderer::BeginFrame(int width, int height, float time) {
    // The new number makes each program's next UseProgram send the shared uniforms again.
    ++frame_;
    // At least one pixel each way: the aspect ratio divides by the height, and the camera ignores
    // an empty viewport.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    time_ = time;
    for (Batch& b : batches_) {
        b.instances.clear();
        b.used = false;
    }
    for (ParticleBatch& p : particleBatches_) {
        p.items.clear();
    }
    trailVertices_[0].clear();
    trailVertices_[1].clear();
    uiVertices_.clear();
    uiDraws_.clear();
    // Only the count goes back; the materials stay as slots for DrawUi to assign over.
    uiMaterialCount_ = 0;
    // Foam lasts a single frame, so islands and wakes have to be added again after this call.
    foam_ = SeaFoam{};
}

// Adds one instance to the batch with the same mesh and material key, so a hundred equal crates
// become one draw. An unknown mesh is dropped silently.
void Renderer::DrawMesh(MeshId mesh, const Material& material, const glm::mat4& model, glm::vec4 colour,
                        glm::vec4 tint) {
    if (mesh == 0 || mesh > meshes_.size()) {
        return;
    }
    const std::uint64_t key = material.DrawKey();
    Batch* target = nullptr;
    for (Batch& b : batches_) {
        if (b.mesh == mesh && b.key == key && b.program >= 0) {
            target = &b;
            break;
        }
    }
    if (target == nullptr) {
        for (Batch& b : batches_) {
            // A batch nobody has used this frame is taken over before a new one is made, so the
            // list grows no longer than the most mesh and material pairs seen in one frame.
            if (!b.used && b.instances.empty()) {
                target = &b;
                break;
            }
        }
        if (target == nullptr) {
            target = &batches_.emplace_back();
        }
        // Looked up only when a batch is set up, not for each instance; RegisterShader corrects
        // the index if the shader arrives later.
        const int program = FindProgram(material.ShaderName());
        if (program < 0) {
            // Drawn with the plain lit shader rather than not at all, so the object stays visible.
            Debug::Log("Renderer: no shader named " + material.ShaderName() + "; using " + kLitShader);
        }
        target->mesh = mesh;
        target->key = key;
        target->program = program >= 0 ? program : 0;
        // The batch holds its own copy, so the caller may change or drop the material before
        // EndFrame.
        target->material = material;
    }
    target->used = true;
    target->instances.push_back({model, colour, tint});
}

// Works out place, size and colour of each live particle now, so the emitter may step or go away
// before EndFrame. Emitters with the same texture and blend share one batch, in call order;
// particles are not sorted by depth.
void Renderer::DrawParticles(const ParticleEmitter& emitter) {
    const ParticleSettings& s = emitter.Settings();
    if (emitter.Particles().empty()) {
        return;
    }
    const TextureId texture = s.texture != 0 ? s.texture : softDotTexture_;
    ParticleBatch* target = nullptr;
    for (ParticleBatch& b : particleBatches_) {
        if (b.texture == texture && b.blend == s.blend) {
            target = &b;
            break;
        }
    }
    if (target == nullptr) {
        target = &particleBatches_.emplace_back();
        target->texture = texture;
        target->blend = s.blend;
    }
    for (const Particle& p : emitter.Particles()) {
        if (!emitter.IsLive(p)) continue;
        // The size travels in the fourth component beside the position, matching attribute 1 of
        // the particle layout.
        target->items.push_back({glm::vec4(emitter.PositionAt(p), emitter.SizeAt(p)), PackColour(emitter.ColourAt(p))});
    }
}

// Turns the points into a ribbon: each point gets a left and a right edge, and each pair of
// neighbours is joined by two triangles, so 4 points give 3 * 6 = 18 vertices. The ribbon faces
// the camera as it is now, so set the camera before calling this.
void Renderer::DrawTrail(const Trail& trail) {
    const std::vector<TrailPoint>& points = trail.Points();
    // A single point has no direction, and would make the length used as a divisor below zero.
    if (points.size() < 2) {
        return;
    }
    // List 1 is additive and list 0 holds the rest; DrawTrails picks the blend mode from that
    // index.
    std::vector<TrailVertex>& out = trailVertices_[trail.Settings().blend == BlendMode::Additive ? 1 : 0];
    const glm::vec3 cameraPos = camera_.Position();
    const float length = static_cast<float>(points.size() - 1);
    auto edge = [&](std::size_t i, TrailVertex& left, TrailVertex& right) {
        // An inner point takes its direction from both neighbours, so the two segments meeting
        // there share one edge and no gap opens at a bend. The ends use themselves in place of the
        // missing neighbour.
        const glm::vec3 prev = points[i > 0 ? i - 1 : i].position;
        const glm::vec3 next = points[i + 1 < points.size() ? i + 1 : i].position;
        glm::vec3 along = next - prev;
        // A flat trail lies level, like a mark on the water; otherwise the ribbon turns about its
        // own line to face the camera.
        const glm::vec3 facing = trail.Settings().flat ? glm::vec3(0.0f, 1.0f, 0.0f) : cameraPos - points[i].position;
        glm::vec3 side = glm::cross(along, facing);
        const float sideLength = glm::length(side);
        // The cross product vanishes when neighbouring points coincide or the trail runs straight
        // along the facing direction; the x axis stands in rather than a division by almost zero.
        side = sideLength > 1e-6f ? side / sideLength : glm::vec3(1.0f, 0.0f, 0.0f);
        const float age = trail.AgeOf(points[i]);
        const float half = trail.WidthAt(age) * 0.5f;
        const std::uint32_t rgba = PackColour(trail.ColourAt(age));
        // Runs from 0 at the first point to 1 at the last by count, not by distance: the third of
        // five points gets 2 / 4 = 0.5.
        const float u = static_cast<float>(i) / length;
        left = {points[i].position - side * half, {u, 0.0f}, rgba};
        right = {points[i].position + side * half, {u, 1.0f}, rgba};
    };
    TrailVertex l0;
    TrailVertex r0;
    edge(0, l0, r0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        TrailVertex l1;
        TrailVertex r1;
        edge(i, l1, r1);
        out.push_back(l0);
        out.push_back(r0);
        out.push_back(r1);
        out.push_back(l0);
        out.push_back(r1);
        out.push_back(l1);
        // The far edge becomes the near edge of the next segment, so each edge is worked out once.
        l0 = l1;
        r0 = r1;
    }
}

// Appends triangles to one shared vertex list and notes which range uses which texture and
// material. Later draws cover earlier ones, so only the last range may be extended; joining an
// older one would change what lies on top.
void Renderer::DrawUi(std::span<const UiVertex> vertices, TextureId texture, const Material* material) {
    if (vertices.empty()) {
        return;
    }
    if (vertices.size() % 3 != 0) {
        Debug::Log("Renderer: UI vertex array is not whole triangles; dropping its tail");
    }
    // Rounds down to whole triangles: 8 vertices keep 6.
    const std::size_t count = vertices.size() - vertices.size() % 3;
    const TextureId tex = texture != 0 && texture <= textures_.size() ? texture : whiteTexture_;
    const std::uint64_t key = material != nullptr ? material->DrawKey() : 0;
    UiDraw* last = uiDraws_.empty() ? nullptr : &uiDraws_.back();
    // The last test separates a draw without a material, whose key is 0, from one whose material
    // key happens to be 0.
    if (last != nullptr && last->texture == tex && last->key == key &&
        (material == nullptr) == (last->material < 0)) {
        // Enough by itself, because the new vertices are appended right behind the last range's.
        last->count += count;
    } else {
        // Starts as the plain UI program with no material; first is the list's size before this
        // call's vertices go in.
        UiDraw draw{tex, uiProgram_, -1, key, uiVertices_.size(), count};
        if (material != nullptr) {
            const int program = FindProgram(material->ShaderName());
            if (program < 0) {
                Debug::Log("Renderer: no UI shader named " + material->ShaderName() + "; drawing it plain");
            } else {
                draw.program = program;
            }
            if (uiMaterialCount_ == uiMaterials_.size()) {
                uiMaterials_.push_back(*material);
            } else {
                // Assigns over a material left from an earlier frame, so the list grows only when
                // a frame needs more than any before it.
                uiMaterials_[uiMaterialCount_] = *material;
            }
            // Recorded even when the shader is missing, so the plain program still gets the
            // material's blend mode and the properties it knows.
            draw.material = static_cast<int>(uiMaterialCount_++);
        }
        uiDraws_.push_back(draw);
    }
    uiVertices_.insert(uiVertices_.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count));
}

// Sets uniforms on the program in use, so UseProgram must come first. Properties the shader does
// not declare are passed over; a plain number is read from the value's x.
void Renderer::ApplyProperties(ShaderProgram& program, const Material& material) {
    for (const MaterialProperty& prop : material.Properties()) {
        const GLint location = program.Uniform(prop.name);
        if (location < 0) {
            continue;
        }
        if (prop.isColour) {
            glUniform4fv(location, 1, glm::value_ptr(prop.value));
        } else {
            glUniform1f(location, prop.value.x);
        }
    }
}

// GL keeps uniform values with their program, so the shared ones are sent only on a program's
// first use in a frame. Camera, lighting and foam must therefore stay unchanged while EndFrame
// draws.
void Renderer::UseProgram(int program) {
    ShaderProgram& p = programs_[static_cast<std::size_t>(program)];
    glUseProgram(p.Id());
    if (programFrame_[static_cast<std::size_t>(program)] == frame_) {
        return;
    }
    programFrame_[static_cast<std::size_t>(program)] = frame_;
    const glm::mat4 viewProj = camera_.ViewProjection();
    glUniformMatrix4fv(p.Uniform("u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p.Uniform("u_cameraPos"), 1, glm::value_ptr(camera_.Position()));
    glUniform3fv(p.Uniform("u_cameraRight"), 1, glm::value_ptr(camera_.Right()));
    glUniform3fv(p.Uniform("u_cameraUp"), 1, glm::value_ptr(camera_.Up()));
    glUniform1f(p.Uniform("u_time"), time_);
    // Normalised here so lighting may be given with a direction of any length but zero.
    const glm::vec3 towardsLight = glm::normalize(lighting_.towardsLight);
    glUniform3fv(p.Uniform("u_towardsLight"), 1, glm::value_ptr(towardsLight));
    glUniform3fv(p.Uniform("u_lightColour"), 1, glm::value_ptr(lighting_.lightColour));
    glUniform3fv(p.Uniform("u_skyAmbient"), 1, glm::value_ptr(lighting_.skyAmbient));
    glUniform3fv(p.Uniform("u_groundAmbient"), 1, glm::value_ptr(lighting_.groundAmbient));
    glUniform3fv(p.Uniform("u_fogColour"), 1, glm::value_ptr(lighting_.fogColour));
    glUniform2f(p.Uniform("u_fogRange"), lighting_.fogStart, lighting_.fogEnd);
    // Sends the full arrays as a starting point; for batches whose program has u_islandCount,
    // DrawFoamBatch replaces them run by run.
    glUniform3fv(p.Uniform("u_islands"), SeaFoam::kMaxIslands, glm::value_ptr(foam_.islands[0]));
    glUniform1i(p.Uniform("u_islandCount"), foam_.islandCount);
    glUniform4fv(p.Uniform("u_wakes"), SeaFoam::kMaxWakes, glm::value_ptr(foam_.wakes[0]));
    glUniform1i(p.Uniform("u_wakeCount"), foam_.wakeCount);
    glUniform2f(p.Uniform("u_screenSize"), static_cast<float>(width_), static_cast<float>(height_));
    // Texture unit 0 is the one BindTexture binds to.
    glUniform1i(p.Uniform("u_texture"), 0);
}

// See-through modes still test depth but do not write it, so they are hidden behind solid things
// without hiding one another.
void Renderer::SetBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (blend == BlendMode::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        // Alpha has its own factors so the target's coverage stays right: 0.5 over an opaque pixel
        // gives 0.5 + 1 * 0.5 = 1. With the colour factors it would be 0.25 + 0.5 = 0.75, leaving
        // a hole in the frame's alpha.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void Renderer::BindTexture(TextureId texture) {
    glActiveTexture(GL_TEXTURE0);
    const TextureId tex = texture != 0 && texture <= textures_.size() ? texture : whiteTexture_;
    glBindTexture(GL_TEXTURE_2D, textures_[tex - 1]);
}

// Compares only the filled part of each list. FoamNear lists indices in ascending order, so equal
// sets are equal lists.
bool Renderer::FoamSlice::operator==(const FoamSlice& other) const {
    return islandCount == other.islandCount && wakeCount == other.wakeCount &&
           std::equal(islands, islands + islandCount, other.islands) && std::equal(wakes, wakes + wakeCount, other.wakes);
}

// Tests the mesh's box in clip space. It can keep a box that lies just outside near a corner of
// the view, but does not drop one that reaches into it.
bool Renderer::InView(const MeshSlot& mesh, const glm::mat4& model, const glm::mat4& viewProj) const {
    const glm::mat4 toClip = viewProj * model;
    // The margin is added in the mesh's own space, so the model matrix scales it along with the
    // mesh.
    const glm::vec3 lo = mesh.boundsMin - kCullMargin;
    const glm::vec3 hi = mesh.boundsMax + kCullMargin;
    // Out of view only when every corner of the box lies beyond one and the
    // same side of the view.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p = toClip * glm::vec4((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                                               (corner & 4) ? hi.z : lo.z, 1.0f);
        // Compared against w instead of dividing by it: behind the camera w is negative, and a
        // division would flip such corners to the wrong side.
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

// Lists the islands and wakes whose circles reach the instance's axis-aligned rectangle on the x-z
// plane, by their index in foam_.
Renderer::FoamSlice Renderer::FoamNear(const MeshSlot& mesh, const glm::mat4& model) const {
    // The instance's footprint on the water, from its box's corners.
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p = model * glm::vec4((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                                              (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                                              (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z, 1.0f);
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    auto reaches = [&](glm::vec2 centre, float reach) {
        // The rectangle's closest point to the centre; for a centre inside it that is the centre
        // itself, at distance 0. An island of radius 5 reaches 5 + 20 = 25, so an edge 24 away
        // counts and one exactly 25 away does not.
        const glm::vec2 nearest = glm::clamp(centre, lo, hi);
        return glm::distance(nearest, centre) < reach;
    };
    FoamSlice slice;
    for (int i = 0; i < foam_.islandCount; ++i) {
        const glm::vec3 island = foam_.islands[i];
        // An island's y holds the world's z, and its z the radius.
        if (reaches({island.x, island.y}, island.z + kShoreReach)) slice.islands[slice.islandCount++] = i;
    }
    for (int i = 0; i < foam_.wakeCount; ++i) {
        const glm::vec4 wake = foam_.wakes[i];
        if (reaches({wake.x, wake.y}, wake.z)) slice.wakes[slice.wakeCount++] = i;
    }
    return slice;
}

// Draws count instances starting at first in the shared instance buffer. The mesh's vertex array
// and instanceBuffer_ must both be bound, as the pointers set here are recorded against them.
void Renderer::DrawInstances(const MeshSlot& mesh, std::size_t first, std::size_t count, bool foam) {
    // GLES 3.0 has no draw call with a starting instance, so the start is made by moving the
    // attribute pointers. Within an instance the matrix columns lie at bytes 0, 16, 32 and 48, the
    // colour at 64 and the tint at 80.
    const std::size_t base = first * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(base + sizeof(glm::mat4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + sizeof(glm::mat4) + sizeof(glm::vec4)));
    const auto instances = static_cast<GLsizei>(count);
    if (mesh.ebo != 0) {
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, instances);
    } else {
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, instances);
    }
    const long long triangles = (mesh.ebo != 0 ? mesh.indexCount : mesh.vertexCount) / 3;
    ++stats_.drawCalls;
    stats_.triangles += triangles * instances;
    stats_.vertices += static_cast<long long>(mesh.vertexCount) * instances;
    if (foam) stats_.seaVertices += static_cast<long long>(mesh.vertexCount) * instances;
    stats_.instances += instances;
}

// Splits the batch's visible instances into runs with equal foam lists and sends each run just
// those islands and wakes. Expects the program in use and at least one visible instance, since the
// first is read straight away.
void Renderer::DrawFoamBatch(const Batch& batch, const MeshSlot& mesh, ShaderProgram& program) {
    const GLint islands = program.Uniform("u_islands");
    const GLint islandCount = program.Uniform("u_islandCount");
    const GLint wakes = program.Uniform("u_wakes");
    const GLint wakeCount = program.Uniform("u_wakeCount");
    // Runs of instances that the same islands and wakes reach share a draw.
    std::size_t runStart = batch.first;
    FoamSlice run = FoamNear(mesh, instanceStaging_[runStart].model);
    // Draws from runStart up to, but not including, end. The run's entries are packed to the front
    // of the arrays: islands 3 and 7 are sent as elements 0 and 1.
    auto drawRun = [&](std::size_t end) {
        foamIslands_.clear();
        foamWakes_.clear();
        for (int i = 0; i < run.islandCount; ++i) foamIslands_.push_back(foam_.islands[run.islands[i]]);
        for (int i = 0; i < run.wakeCount; ++i) foamWakes_.push_back(foam_.wakes[run.wakes[i]]);
        if (islands >= 0 && !foamIslands_.empty()) {
            glUniform3fv(islands, run.islandCount, glm::value_ptr(foamIslands_[0]));
        }
        if (wakes >= 0 && !foamWakes_.empty()) glUniform4fv(wakes, run.wakeCount, glm::value_ptr(foamWakes_[0]));
        // Sent even when it is 0, as the array still holds the previous run's islands and only the
        // count rules them out.
        glUniform1i(islandCount, run.islandCount);
        if (wakeCount >= 0) glUniform1i(wakeCount, run.wakeCount);
        DrawInstances(mesh, runStart, end - runStart, true);
    };
    for (std::size_t i = runStart + 1; i < batch.first + batch.visible; ++i) {
        const FoamSlice slice = FoamNear(mesh, instanceStaging_[i].model);
        // Only neighbours join: instances with lists A, A, B, A make three draws, and their order
        // is kept.
        if (slice == run) continue;
        drawRun(i);
        runStart = i;
        run = slice;
    }
    // The loop draws a run only when the next one begins, so the last is still open here.
    drawRun(batch.first + batch.visible);
}

// Works in three passes: sort the batches, cull their instances into one staging list, then upload
// that list once and draw each batch from its own range.
void Renderer::DrawBatches() {
    order_.clear();
    instanceStaging_.clear();
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        if (!batches_[i].instances.empty()) {
            order_.push_back(static_cast<int>(i));
        }
    }
    // Opaque first (by shader, to change programs least), then see-through.
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Batch& x = batches_[static_cast<std::size_t>(a)];
        const Batch& y = batches_[static_cast<std::size_t>(b)];
        const bool xSeeThrough = x.material.Blend() != BlendMode::Opaque;
        const bool ySeeThrough = y.material.Blend() != BlendMode::Opaque;
        if (xSeeThrough != ySeeThrough) {
            return !xSeeThrough;
        }
        // The index settles ties, so batches come out in the same order each time. See-through
        // batches are ordered by this rule as well, not by distance.
        return x.program != y.program ? x.program < y.program : a < b;
    });
    const glm::mat4 viewProj = camera_.ViewProjection();
    for (int index : order_) {
        Batch& b = batches_[static_cast<std::size_t>(index)];
        const MeshSlot& mesh = meshes_[b.mesh - 1];
        // If 3 of the first batch's 5 instances are in view, it gets first 0 and visible 3, and
        // the next batch starts at 3.
        b.first = instanceStaging_.size();
        for (const InstanceData& instance : b.instances) {
            if (InView(mesh, instance.model, viewProj)) instanceStaging_.push_back(instance);
        }
        b.visible = instanceStaging_.size() - b.first;
        stats_.culledInstances += static_cast<int>(b.instances.size() - b.visible);
    }
    if (instanceStaging_.empty()) {
        return;
    }
    // Stays bound through the loop below: binding a vertex array does not change this binding, and
    // DrawInstances sets its pointers against it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceStaging_.size() * sizeof(InstanceData)),
                 instanceStaging_.data(), GL_STREAM_DRAW);
    for (int index : order_) {
        Batch& b = batches_[static_cast<std::size_t>(index)];
        if (b.visible == 0) {
            continue;
        }
        UseProgram(b.program);
        ShaderProgram& program = programs_[static_cast<std::size_t>(b.program)];
        ApplyProperties(program, b.material);
        // A uniform keeps its value between draws, so without this reset a material lacking
        // _Emission would glow with the previous batch's.
        if (!b.material.HasFloat("_Emission")) {
            glUniform1f(program.Uniform("_Emission"), 0.0f);
        }
        BindTexture(b.material.Texture());
        SetBlend(b.material.Blend());
        const MeshSlot& mesh = meshes_[b.mesh - 1];
        glBindVertexArray(mesh.vao);
        // Having this uniform is what marks a program as drawing foam, so a registered shader that
        // declares it gets the per-run lists too.
        if (program.Uniform("u_islandCount") >= 0) {
            DrawFoamBatch(b, mesh, program);
        } else {
            DrawInstances(mesh, b.first, b.visible, false);
        }
    }
}

// Draws the alpha-blended list first and the additive one second, each as a single draw through
// the same buffer.
void Renderer::DrawTrails() {
    for (int blend = 0; blend < 2; ++blend) {
        const std::vector<TrailVertex>& vertices = trailVertices_[blend];
        if (vertices.empty()) {
            continue;
        }
        UseProgram(trailProgram_);
        SetBlend(blend == 1 ? BlendMode::Additive : BlendMode::Alpha);
        glBindVertexArray(trailVao_);
        glBindBuffer(GL_ARRAY_BUFFER, trailBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TrailVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long long>(vertices.size() / 3);
    }
}

// Each batch refills the one particle buffer; GL lets draws already issued keep the contents they
// were issued with.
void Renderer::DrawParticleBatches() {
    for (const ParticleBatch& b : particleBatches_) {
        if (b.items.empty()) {
            continue;
        }
        UseProgram(particleProgram_);
        // Opaque would write depth over each particle's whole square, so its clear corners would
        // cut into what is drawn after it.
        SetBlend(b.blend == BlendMode::Opaque ? BlendMode::Alpha : b.blend);
        BindTexture(b.texture);
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.items.size() * sizeof(ParticleInstance)),
                     b.items.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(b.items.size()));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long long>(b.items.size()) * 2;
        stats_.particles += static_cast<int>(b.items.size());
    }
}

// Uploads the UI vertices once and draws the ranges in the order they were queued, which is what
// decides what lies on top.
void Renderer::DrawUiList() {
    if (uiDraws_.empty()) {
        return;
    }
    // The UI covers the scene whatever depth the meshes left behind.
    glDisable(GL_DEPTH_TEST);
    SetBlend(BlendMode::Alpha);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(),
                 GL_STREAM_DRAW);
    for (const UiDraw& d : uiDraws_) {
        UseProgram(d.program);
        if (d.material >= 0) {
            const Material& material = uiMaterials_[static_cast<std::size_t>(d.material)];
            ApplyProperties(programs_[static_cast<std::size_t>(d.program)], material);
            // Opaque materials are blended as well, which also keeps depth writes off for the
            // whole list.
            SetBlend(material.Blend() == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha);
        } else {
            SetBlend(BlendMode::Alpha);
        }
        BindTexture(d.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long long>(d.count / 3);
    }
    glEnable(GL_DEPTH_TEST);
}

// Turns the gathered lists into GL calls. The statistics start from zero here and hold this
// frame's figures until the next call; without a ready context they stay at zero and nothing is
// drawn.
void Renderer::EndFrame() {
    stats_ = FrameStats{};
    if (!ready_) {
        return;
    }
    // Must come before drawing, since culling and the shared uniforms take their projection from
    // the camera's viewport.
    camera_.SetViewport(width_, height_);
    glViewport(0, 0, width_, height_);
    // Clearing to the fog's colour lets distant, fully fogged things melt into the background.
    glClearColor(lighting_.fogColour.r, lighting_.fogColour.g, lighting_.fogColour.b, 1.0f);
    // glClear obeys the depth mask, so with writes left off the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(clearColour_ ? (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) : GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Trail triangles may face either way depending on how the ribbon turns, so both sides are
    // drawn.
    glDisable(GL_CULL_FACE);
    DrawBatches();
    DrawTrails();
    DrawParticleBatches();
    DrawUiList();
    // Leaves blending off and depth writes on for whatever uses the context next.
    SetBlend(BlendMode::Opaque);
    glBindVertexArray(0);
}

}  // namespace engine
