// Procedural mesh generation.
#include "engine/render/MeshFactory.h"

#include "engine/core/Log.h"
#include "engine/render/UiVertex.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Builds the game's models from code: each public method works out corner points from a few sizes,
// pushes coloured faces into a new Mesh and returns it. Ring lays out circles of points, AddPrism
// closes two of them into a solid, and AddBox and AddCylinder place whole parts, so larger models
// are stacks of overlapping solids. Colours carry the team tint in their top byte, which Shade
// leaves alone. No state is kept between calls: Island seeds its own generator, so the order of
// its draws is part of its shape. SeaTile alone builds shared, indexed vertices.
constexpr float kTau = 6.2831853f;

// Takes channels from 0 to 1, clamps them and rounds to the nearest byte, so 0.5 becomes 128. The
// tint goes into alpha; left at 0, the part keeps its own colour on both teams.
std::uint32_t Rgb(float r, float g, float b, float tint = 0.0f) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return PackRgba(byte(r), byte(g), byte(b), byte(tint));
}

// Scales a packed colour's RGB, keeping its tint mask.
std::uint32_t Shade(std::uint32_t rgba, float factor) {
    // Works on one byte in place and returns it already shifted back. The clamp keeps a factor
    // above 1 from spilling into the next channel; the fraction is cut off, so 255 at 0.85 gives
    // 216.
    auto channel = [&](int shift) {
        const float v = static_cast<float>((rgba >> shift) & 0xFFu) * factor;
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f)) << shift;
    };
    return channel(0) | channel(8) | channel(16) | (rgba & 0xFF000000u);
}

// A small generator with its state in the object, so equal seeds give equal sequences whatever
// else draws random numbers.
class Xorshift {
public:
    // A state of zero would stay zero through every shift and xor, so seed 0 is swapped for a
    // fixed non-zero value.
    explicit Xorshift(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next01() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Keeps the top 24 bits, as many as a float holds exactly, and divides by 2 to the 24th,
        // so the result can be 0 but never 1.
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

private:
    std::uint32_t state_;
};

// A closed prism between two rings of the same size (bottom then top), with caps.
void AddPrism(Mesh& mesh, const std::vector<glm::vec3>& bottom, const std::vector<glm::vec3>& top,
              std::uint32_t side, std::uint32_t cap, bool capBottom) {
    // The size comes from the bottom ring alone, so the top ring must have at least as many
    // points. Point i of one ring is joined to point i of the other, so both must also run the
    // same way round.
    const std::size_t n = bottom.size();
    glm::vec3 topCentre(0.0f);
    glm::vec3 bottomCentre(0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        topCentre += top[i];
        bottomCentre += bottom[i];
    }
    topCentre /= static_cast<float>(n);
    bottomCentre /= static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The remainder joins the last point back to the first and closes the wall.
        const std::size_t j = (i + 1) % n;
        // With rings ordered as Ring makes them, this order runs counter-clockwise seen from
        // outside. The caps follow the same rule, which is why the bottom one takes j before i.
        mesh.AddQuad(bottom[i], bottom[j], top[j], top[i], side);
        mesh.AddTriangle(topCentre, top[i], top[j], cap);
        if (capBottom) {
            mesh.AddTriangle(bottomCentre, bottom[j], bottom[i], cap);
        }
    }
}

// Points start at +z and turn towards +x: four segments with no phase give +z, +x, -z, -x. The
// faces built by AddPrism depend on this direction. The phase is in radians.
std::vector<glm::vec3> Ring(float radius, float y, int segments, float phase = 0.0f) {
    std::vector<glm::vec3> ring;
    ring.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = phase + kTau * static_cast<float>(i) / static_cast<float>(segments);
        ring.emplace_back(std::sin(a) * radius, y, std::cos(a) * radius);
    }
    return ring;
}

// The centre is the middle of the box, not its foot, so a part standing on y = 0 needs a centre at
// half its height. Each face lists its corners counter-clockwise seen from outside.
void AddBox(Mesh& mesh, glm::vec3 centre, glm::vec3 size, std::uint32_t rgba) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 lo = centre - h;
    const glm::vec3 hi = centre + h;
    // Tops a little lighter and sides a little darker give form even in flat light.
    mesh.AddQuad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, rgba);
    mesh.AddQuad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, rgba);
    mesh.AddQuad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, rgba);
    mesh.AddQuad({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, rgba);
    mesh.AddQuad({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, rgba);
    mesh.AddQuad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, rgba);
}

void AddCylinder(Mesh& mesh, glm::vec3 base, float radius, float height, int segments, std::uint32_t side,
                 std::uint32_t cap) {
    std::vector<glm::vec3> bottom = Ring(radius, base.y, segments);
    std::vector<glm::vec3> top = Ring(radius, base.y + height, segments);
    for (std::size_t i = 0; i < bottom.size(); ++i) {
        // Ring has already put base.y into the heights, so only x and z are moved here; adding the
        // whole base would count its height twice.
        bottom[i] += glm::vec3(base.x, 0.0f, base.z);
        top[i] += glm::vec3(base.x, 0.0f, base.z);
    }
    AddPrism(mesh, bottom, top, side, cap, true);
}

}  // namespace

// Lofts the hull through cross-sections from stern to bow. Each section has four points a side,
// from the deck down to the keel's edge, and neighbouring sections are joined by strips of quads,
// one colour to a band.
Mesh MeshFactory::Hull(const HullParams& params) {
    HullParams p = params;
    // Written as "not above zero" so that NaN fails too. One bad size replaces all three with the
    // defaults, which keeps the proportions sensible.
    if (!(p.length > 0.0f) || !(p.beam > 0.0f) || !(p.height > 0.0f)) {
        Debug::Log("MeshFactory: hull needs positive length, beam and height; using defaults");
        p = HullParams{};
    }
    // Stern to bow: position along the length and half beam as fractions.
    static constexpr float kStations[][2] = {{0.0f, 0.78f}, {0.1f, 0.95f}, {0.4f, 1.0f}, {0.65f, 0.92f},
                                             {0.82f, 0.66f}, {0.93f, 0.32f}, {1.0f, 0.0f}};
    const std::uint32_t topside = Rgb(1.0f, 1.0f, 1.0f, 1.0f);
    const std::uint32_t stripe = Rgb(0.16f, 0.17f, 0.2f);
    const std::uint32_t bottom = Rgb(0.62f, 0.16f, 0.14f);
    const std::uint32_t deck = Rgb(0.72f, 0.72f, 0.74f, 0.75f);
    // The hull reaches this far below the waterline at y = 0: a height of 1 gives a keel at -0.45.
    const float draft = p.height * 0.45f;
    struct Section {
        glm::vec3 deck, stripeTop, waterline, keelSide;
    };
    std::vector<Section> left;
    std::vector<Section> right;
    for (const auto& station : kStations) {
        const float t = station[0];
        // Half the beam at this station: a beam of 2.4 gives 1.2 at the widest one, where the
        // fraction is 1, and 0 at the bow.
        const float w = station[1] * p.beam * 0.5f;
        const float z = (t - 0.5f) * p.length;
        // The cube keeps the deck almost level until the bow and then lifts it: 1.02 times the
        // height at t = 0.4, 1.35 times at t = 1.
        const float deckY = p.height * (1.0f + 0.35f * t * t * t);
        const Section s{{w, deckY, z}, {w * 0.97f, p.height * 0.28f, z}, {w * 0.93f, 0.0f, z},
                        {w * 0.55f, -draft, z}};
        // Both sides are filled in the same pass, the left as the right with x negated, so index i
        // means the same station in both lists.
        right.push_back(s);
        left.push_back({{-s.deck.x, s.deck.y, z},
                        {-s.stripeTop.x, s.stripeTop.y, z},
                        {-s.waterline.x, s.waterline.y, z},
                        {-s.keelSide.x, s.keelSide.y, z}});
    }
    Mesh mesh;
    for (std::size_t i = 0; i + 1 < right.size(); ++i) {
        const Section& r0 = right[i];
        const Section& r1 = right[i + 1];
        const Section& l0 = left[i];
        const Section& l1 = left[i + 1];
        mesh.AddQuad(r0.stripeTop, r1.stripeTop, r1.deck, r0.deck, topside);
        mesh.AddQuad(l0.deck, l1.deck, l1.stripeTop, l0.stripeTop, topside);
        mesh.AddQuad(r0.waterline, r1.waterline, r1.stripeTop, r0.stripeTop, stripe);
        mesh.AddQuad(l0.stripeTop, l1.stripeTop, l1.waterline, l0.waterline, stripe);
        mesh.AddQuad(r0.keelSide, r1.keelSide, r1.waterline, r0.waterline, bottom);
        mesh.AddQuad(l0.waterline, l1.waterline, l1.keelSide, l0.keelSide, bottom);
        mesh.AddQuad(l0.keelSide, l1.keelSide, r1.keelSide, r0.keelSide, bottom);
        mesh.AddQuad(r0.deck, r1.deck, l1.deck, l0.deck, deck);
    }
    // Only the stern needs closing. At the bow the half beam is zero, so left and right sections
    // fall on the same line and the sides meet there.
    const Section& r = right.front();
    const Section& l = left.front();
    mesh.AddQuad(l.deck, l.stripeTop, r.stripeTop, r.deck, Shade(topside, 0.85f));
    mesh.AddQuad(l.stripeTop, l.waterline, r.waterline, r.stripeTop, stripe);
    mesh.AddQuad(l.waterline, l.keelSide, r.keelSide, r.waterline, bottom);
    return mesh;
}

// Stacks boxes and a cylinder whose sizes are fractions of the three arguments. The height sets
// the scale of the house, not a limit: the mast rises to 1.5 times it. A size that is not positive
// gives an empty mesh.
Mesh MeshFactory::Superstructure(float width, float length, float height) {
    Mesh mesh;
    if (!(width > 0.0f) || !(length > 0.0f) || !(height > 0.0f)) {
        Debug::Log("MeshFactory: superstructure needs a positive size");
        return mesh;
    }
    const std::uint32_t house = Rgb(0.92f, 0.93f, 0.95f, 0.55f);
    const std::uint32_t dark = Rgb(0.2f, 0.22f, 0.25f);
    AddBox(mesh, {0.0f, height * 0.25f, 0.0f}, {width, height * 0.5f, length}, house);
    // Spans 0.5 to 0.86 of the height, so it rests exactly on the box below, whose top is at 0.5.
    AddBox(mesh, {0.0f, height * 0.68f, length * 0.18f}, {width * 0.72f, height * 0.36f, length * 0.42f}, house);
    // A dark band across the front of the upper box, whose front face is at 0.39 of the length. It
    // is slightly wider and straddles that face, so it shows in front and at the sides. The fixed
    // 0.05 keeps it from getting too thin on a short house.
    AddBox(mesh, {0.0f, height * 0.8f, length * 0.395f}, {width * 0.74f, height * 0.08f, 0.02f * length + 0.05f},
           dark);
    // The funnel starts at 0.4 of the height, inside the lower box, so no gap can show at its
    // foot. The mast below does the same, starting at 0.8 inside the upper box.
    AddCylinder(mesh, {0.0f, height * 0.4f, -length * 0.22f}, width * 0.2f, height * 0.55f, 8, Rgb(0.9f, 0.9f, 0.9f, 1.0f),
                dark);
    AddBox(mesh, {0.0f, height * 1.15f, length * 0.12f}, {width * 0.06f, height * 0.7f, width * 0.06f}, dark);
    AddBox(mesh, {0.0f, height * 1.35f, length * 0.12f}, {width * 0.5f, height * 0.04f, width * 0.06f}, dark);
    return mesh;
}

Mesh MeshFactory::Turret(float radius, float height) {
    Mesh mesh;
    if (!(radius > 0.0f) || !(height > 0.0f)) {
        Debug::Log("MeshFactory: turret needs a positive size");
        return mesh;
    }
    const std::uint32_t body = Rgb(0.8f, 0.82f, 0.85f, 0.8f);
    // A phase of a sixteenth of a turn is half of one of the eight sides, so a flat face, not a
    // corner, looks along +z.
    std::vector<glm::vec3> bottom = Ring(radius, 0.0f, 8, kTau / 16.0f);
    std::vector<glm::vec3> top = Ring(radius * 0.78f, height, 8, kTau / 16.0f);
    for (glm::vec3& v : top) {
        // Moving the smaller top ring back makes the front slope more than the rear: with radius 1
        // the front face leans in by about 0.32 and the rear one by about 0.08.
        v.z -= radius * 0.12f;  // the sloped face looks towards the muzzles
    }
    // The underside is left open, so the turret is meant to stand on something.
    AddPrism(mesh, bottom, top, body, Shade(body, 1.08f), false);
    return mesh;
}

Mesh MeshFactory::Barrel(float length, float radius) {
    Mesh mesh;
    if (!(length > 0.0f) || !(radius > 0.0f)) {
        Debug::Log("MeshFactory: barrel needs a positive size");
        return mesh;
    }
    const std::uint32_t steel = Rgb(0.28f, 0.3f, 0.33f);
    std::vector<glm::vec3> back = Ring(radius, 0.0f, 6);
    std::vector<glm::vec3> front = Ring(radius * 0.85f, length, 6);
    // The rings are built upright like any other and then turned a quarter round x, which takes +y
    // to +z. A rotation keeps the faces' winding, so AddPrism needs no special case.
    const glm::mat4 alongZ = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    for (glm::vec3& v : back) {
        v = glm::vec3(alongZ * glm::vec4(v, 1.0f));
    }
    for (glm::vec3& v : front) {
        v = glm::vec3(alongZ * glm::vec4(v, 1.0f));
    }
    // Both ends are capped in near-black, which makes the muzzle read as a bore without modelling
    // a hole.
    AddPrism(mesh, back, front, steel, Rgb(0.1f, 0.1f, 0.1f), true);
    return mesh;
}

// Centred on the origin, unlike Cylinder, which stands on y = 0. The size is used as given.
Mesh MeshFactory::Box(glm::vec3 size, std::uint32_t rgba) {
    Mesh mesh;
    AddBox(mesh, glm::vec3(0.0f), size, rgba);
    return mesh;
}

Mesh MeshFactory::Cylinder(float radius, float height, int segments, std::uint32_t rgba) {
    Mesh mesh;
    // Fewer than three points enclose no area. Only the segment count is corrected; radius and
    // height pass through unchanged.
    if (segments < 3) {
        Debug::Log("MeshFactory: a cylinder needs at least 3 segments; using 3");
        segments = 3;
    }
    AddCylinder(mesh, glm::vec3(0.0f), radius, height, segments, rgba, rgba);
    return mesh;
}

Mesh MeshFactory::Sphere(float radius, int rings, int segments, std::uint32_t rgba) {
    Mesh mesh;
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    // Ring 0 is the pole at +y and the last ring the pole at -y. Segments turn from +z towards +x,
    // as in Ring.
    auto point = [&](int ring, int seg) {
        const float theta = 3.1415927f * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = kTau * static_cast<float>(seg) / static_cast<float>(segments);
        return glm::vec3(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)) * radius;
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s);
            const glm::vec3 b = point(r + 1, s);
            const glm::vec3 c = point(r + 1, s + 1);
            const glm::vec3 d = point(r, s + 1);
            // At a pole two of the four corners fall together, so one triangle replaces the quad
            // and no face has zero area. Four rings and six segments give 6 + 24 + 6 = 36
            // triangles.
            if (r == 0) {
                mesh.AddTriangle(a, b, c, rgba);
            } else if (r == rings - 1) {
                mesh.AddTriangle(a, b, d, rgba);
            } else {
                mesh.AddQuad(a, b, c, d, rgba);
            }
        }
    }
    return mesh;
}

// Draws in turn the shore, the rings, the face shades, the peak, the trees and the rocks, all from
// one generator. Adding, removing or moving a draw changes everything after it, and so every
// island made from an existing seed.
Mesh MeshFactory::Island(const IslandParams& params) {
    IslandParams p = params;
    if (!(p.radius > 0.0f) || !(p.height > 0.0f)) {
        Debug::Log("MeshFactory: island needs a positive radius and height; using defaults");
        p = IslandParams{};
    }
    Xorshift random(p.seed);
    constexpr int kSides = 14;
    // Shore outline: a wobbly circle, then rings inwards and upwards.
    float shore[kSides];
    for (float& r : shore) {
        r = p.radius * random.Range(0.78f, 1.12f);
    }
    struct RingSpec {
        float scale, heightFraction;
    };
    // From the sea floor side to the summit. The first ring lies below the water, so the beach
    // runs on under the surface and no edge shows at the waterline.
    static constexpr RingSpec kRings[] = {{1.22f, -0.12f}, {1.0f, 0.05f}, {0.82f, 0.1f}, {0.55f, 0.45f},
                                          {0.28f, 0.85f}};
    std::vector<std::vector<glm::vec3>> rings;
    for (std::size_t k = 0; k < std::size(kRings); ++k) {
        std::vector<glm::vec3> ring;
        // Drawn for each ring though only those from the fourth on use it; skipping the unused
        // draws would shift the sequence. The outer rings keep the shore's angles and outline, and
        // the hill above is twisted and roughened.
        const float twist = random.Range(-0.15f, 0.15f);
        for (int i = 0; i < kSides; ++i) {
            const float a = kTau * static_cast<float>(i) / kSides + (k >= 3 ? twist : 0.0f);
            const float jitter = k >= 3 ? random.Range(0.8f, 1.15f) : 1.0f;
            const float r = shore[i] * kRings[k].scale * jitter;
            const float y = kRings[k].heightFraction * p.height * (k >= 3 ? random.Range(0.8f, 1.2f) : 1.0f);
            ring.emplace_back(std::sin(a) * r, y, std::cos(a) * r);
        }
        rings.push_back(std::move(ring));
    }
    // One colour for each band between neighbouring rings: five rings, four colours. A ring added
    // to kRings needs a colour here too, or the loop below reads past the end.
    const std::uint32_t colours[] = {Rgb(0.93f, 0.84f, 0.6f), Rgb(0.9f, 0.82f, 0.58f), Rgb(0.42f, 0.7f, 0.3f),
                                     Rgb(0.36f, 0.6f, 0.27f)};
    Mesh mesh;
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        for (int i = 0; i < kSides; ++i) {
            const int j = (i + 1) % kSides;
            const std::uint32_t c = Shade(colours[k], random.Range(0.92f, 1.06f));
            mesh.AddTriangle(rings[k][static_cast<std::size_t>(i)], rings[k][static_cast<std::size_t>(j)],
                             rings[k + 1][static_cast<std::size_t>(j)], c);
            // The second half of the quad shades the first half's colour again, so the two
            // triangles differ slightly but stay close to each other.
            mesh.AddTriangle(rings[k][static_cast<std::size_t>(i)], rings[k + 1][static_cast<std::size_t>(j)],
                             rings[k + 1][static_cast<std::size_t>(i)], Shade(c, random.Range(0.94f, 1.04f)));
        }
    }
    const std::uint32_t rock = Rgb(0.55f, 0.53f, 0.5f);
    // One draw a statement, so that every compiler makes the same island
    // from a seed; the peak's z comes before its x, as it always has.
    const float peakZ = random.Range(-0.1f, 0.1f) * p.radius;
    const float peakX = random.Range(-0.1f, 0.1f) * p.radius;
    const glm::vec3 peak(peakX, p.height, peakZ);
    const std::vector<glm::vec3>& summit = rings.back();
    for (int i = 0; i < kSides; ++i) {
        const int j = (i + 1) % kSides;
        mesh.AddTriangle(summit[static_cast<std::size_t>(i)], summit[static_cast<std::size_t>(j)], peak,
                         Shade(rock, random.Range(0.85f, 1.1f)));
    }
    for (int t = 0; t < p.trees; ++t) {
        const float a = random.Range(0.0f, kTau);
        const float r = p.radius * random.Range(0.45f, 0.7f);
        // Trees stand at a fixed share of the height rather than on the surface under them, with
        // the angle and distance drawn separately.
        const glm::vec3 base(std::sin(a) * r, p.height * 0.18f, std::cos(a) * r);
        const float size = p.radius * random.Range(0.09f, 0.14f);
        AddCylinder(mesh, base, size * 0.18f, size * 0.8f, 5, Rgb(0.45f, 0.32f, 0.2f), Rgb(0.45f, 0.32f, 0.2f));
        // A six-sided ring looks the same again after about 1.05 radians, so a phase from 0 to 1
        // covers nearly every way the crown can face.
        std::vector<glm::vec3> crownBase = Ring(size, 0.0f, 6, random.Range(0.0f, 1.0f));
        const glm::vec3 tip = base + glm::vec3(0.0f, size * 3.2f, 0.0f);
        const std::uint32_t leaves = Shade(Rgb(0.2f, 0.48f, 0.22f), random.Range(0.9f, 1.1f));
        for (std::size_t i = 0; i < crownBase.size(); ++i) {
            // The crown starts where the trunk ends, 0.8 of the size above the base, and its tip
            // is at 3.2. It is an open cone with no face underneath.
            const glm::vec3 b0 = base + crownBase[i] + glm::vec3(0.0f, size * 0.8f, 0.0f);
            const glm::vec3 b1 = base + crownBase[(i + 1) % crownBase.size()] + glm::vec3(0.0f, size * 0.8f, 0.0f);
            mesh.AddTriangle(b0, b1, tip, leaves);
        }
    }
    for (int k = 0; k < p.rocks; ++k) {
        const float a = random.Range(0.0f, kTau);
        const float r = p.radius * random.Range(1.1f, 1.45f);
        const glm::vec3 c(std::sin(a) * r, 0.0f, std::cos(a) * r);
        const float s = p.radius * random.Range(0.08f, 0.16f);
        // The foot is sunk half the rock's size below the water, which hides the uncapped
        // underside.
        std::vector<glm::vec3> bottomRing = Ring(s, -s * 0.5f, 5, random.Range(0.0f, 1.0f));
        // Phase and height get a statement each because the order in which a call's arguments are
        // evaluated is not fixed, and the draws must keep theirs.
        const float topPhase = random.Range(0.0f, 1.0f);
        const float topHeight = s * random.Range(0.6f, 1.1f);
        std::vector<glm::vec3> topRing = Ring(s * 0.55f, topHeight, 5, topPhase);
        for (std::size_t i = 0; i < bottomRing.size(); ++i) {
            bottomRing[i] += c;
            topRing[i] += c;
        }
        AddPrism(mesh, bottomRing, topRing, Shade(rock, 0.9f), Shade(rock, 1.1f), false);
    }
    return mesh;
}

Mesh MeshFactory::GoldCoin(float radius, float thickness) {
    Mesh mesh;
    constexpr int kSegments = 14;
    const std::uint32_t rim = Rgb(0.85f, 0.6f, 0.12f);
    const std::uint32_t face = Rgb(1.0f, 0.8f, 0.2f);
    const std::uint32_t boss = Rgb(1.0f, 0.9f, 0.45f);
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    Mesh disc;
    AddCylinder(disc, {0.0f, -thickness * 0.5f, 0.0f}, radius, thickness, kSegments, rim, face);
    // The boss is 1.3 times as thick as the coin and centred on it, so it stands out by 0.15 of
    // the thickness on both faces.
    AddCylinder(disc, {0.0f, -thickness * 0.65f, 0.0f}, radius * 0.6f, thickness * 1.3f, kSegments, face, boss);
    // Both cylinders are built lying flat and turned together here, so their faces look along z.
    mesh.Append(disc, upright);
    return mesh;
}

Mesh MeshFactory::RepairCross(float size, float thickness) {
    Mesh mesh;
    const std::uint32_t green = Rgb(0.25f, 0.9f, 0.4f);
    const std::uint32_t white = Rgb(0.97f, 0.97f, 0.97f);
    const float arm = size / 3.0f;
    AddBox(mesh, glm::vec3(0.0f), {arm, size, thickness}, green);
    AddBox(mesh, glm::vec3(0.0f), {size, arm, thickness}, green);
    // The white cross is larger in outline but thinner, so it shows as a border while the green
    // stands out in front. For size 3 and thickness 1 the border is 0.25 along the arms and 0.18
    // at their ends, and green lies at 0.5 against white's 0.3.
    AddBox(mesh, glm::vec3(0.0f), {arm * 1.5f, size * 1.12f, thickness * 0.6f}, white);
    AddBox(mesh, glm::vec3(0.0f), {size * 1.12f, arm * 1.5f, thickness * 0.6f}, white);
    return mesh;
}

Mesh MeshFactory::SeaTile(float size, int cells) {
    Mesh mesh;
    if (cells < 1 || !(size > 0.0f)) {
        Debug::Log("MeshFactory: sea tile needs a positive size and cell count; using 1 cell");
        // Either bad value brings the grid down to one cell, but a usable size is kept.
        cells = 1;
        size = size > 0.0f ? size : 1.0f;
    }
    const float step = size / static_cast<float>(cells);
    const float origin = -size * 0.5f;
    const std::uint32_t white = Rgb(1.0f, 1.0f, 1.0f);
    // Neighbouring cells share their corners: the sea's facets come from the
    // shader's waves, not from the vertices' colours, so each corner is
    // shaded once however many triangles meet there.
    const int side = cells + 1;
    // Row by row with x fastest, (cells + 1) squared vertices in all. The corner lookup below
    // relies on this order and on the mesh being empty at the start.
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            mesh.AddVertex({origin + step * static_cast<float>(x), 0.0f, origin + step * static_cast<float>(z)}, white);
        }
    }
    // With two cells a side there are three corners a row, so corner (1, 2) is 2 * 3 + 1 = 7.
    auto corner = [side](int x, int z) { return static_cast<std::uint32_t>(z * side + x); };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const std::uint32_t a = corner(x, z);
            const std::uint32_t b = corner(x, z + 1);
            const std::uint32_t c = corner(x + 1, z + 1);
            const std::uint32_t d = corner(x + 1, z);
            // Alternating diagonals keep the facets from lining up into stripes.
            if (((x + z) & 1) == 0) {
                mesh.AddIndexedTriangle(a, b, c);
                mesh.AddIndexedTriangle(a, c, d);
            } else {
                mesh.AddIndexedTriangle(a, b, d);
                mesh.AddIndexedTriangle(b, c, d);
            }
        }
    }
    return mesh;
}

}  // namespace engine
