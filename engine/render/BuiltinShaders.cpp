// The built-in shaders: flat-shaded lit meshes with fog, the animated sea,
// particles, trails and the UI.
#include "engine/render/BuiltinShaders.h"

namespace engine::shaders {

// The strings here are pairs of GLSL stages, each vertex stage's outs matching its fragment
// stage's ins by name and type. Two macros hold GLSL shared between stages and are pasted in by
// literal concatenation, after the #version line, which GLSL requires first. Lit meshes, sea and
// particles end in ApplyFog; trails and UI take no fog. The fog amount is smoothed twice: a
// quarter of the way through u_fogRange, smoothstep gives 0.156 and the second curve 0.066, so
// near things stay clear. u_fogRange.x must be below u_fogRange.y, or smoothstep is undefined.
#define BROADSIDE_FOG_GLSL                                                      \
    "uniform vec3 u_fogColour;\n"                                               \
    "uniform vec2 u_fogRange;\n"                                                \
    "vec3 ApplyFog(vec3 c, float d) {\n"                                        \
    "  float f = smoothstep(u_fogRange.x, u_fogRange.y, d);\n"                  \
    "  return mix(c, u_fogColour, f * f * (3.0 - 2.0 * f));\n"                  \
    "}\n"

// Instanced: the model matrix and colour come per instance.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_instanceColour;
layout(location = 7) in vec4 a_instanceTint;
uniform mat4 u_viewProj;
uniform vec4 _Color;
out vec3 v_world;
out vec4 v_colour;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  vec3 tinted = mix(a_colour.rgb, a_colour.rgb * a_instanceColour.rgb, a_colour.a);
  v_colour = vec4(tinted * _Color.rgb * a_instanceTint.rgb, a_instanceColour.a * _Color.a * a_instanceTint.a);
  gl_Position = u_viewProj * world;
}
)";

// faceforward turns the derivative normal towards the camera, so the lighting does not depend on
// triangle winding. Ambient goes by n.y: 1 takes the sky colour, -1 the ground, 0 an even mix. The
// rim is cubed to stay near the silhouette: edge 0.5 adds only 0.015. _Emission at 1 drops light
// and rim alike, but fog still applies. u_towardsLight must be of unit length for the diffuse term
// to hold.
const char* const kLitFragment = "#version 300 es\nprecision highp float;\n" BROADSIDE_FOG_GLSL R"(
in vec3 v_world;
in vec4 v_colour;
uniform vec3 u_cameraPos;
uniform vec3 u_towardsLight;
uniform vec3 u_lightColour;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform float _Emission;
out vec4 o_colour;
void main() {
  // One normal per face from the screen derivatives: the flat low-poly look.
  vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
  vec3 toCamera = u_cameraPos - v_world;
  float distance = length(toCamera);
  n = faceforward(n, -toCamera, n);
  float diffuse = max(dot(n, u_towardsLight), 0.0);
  vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
  float edge = 1.0 - max(dot(n, toCamera / distance), 0.0);
  vec3 rim = vec3(0.12) * (edge * edge * edge);
  vec3 lit = v_colour.rgb * (ambient + u_lightColour * diffuse) + rim;
  lit = mix(lit, v_colour.rgb, _Emission);
  o_colour = vec4(ApplyFog(lit, distance), v_colour.a);
}
)";

// Three sines of different direction and speed, so the pattern does not visibly repeat. The
// amplitudes add up to 1.08, so the height stays within 1.08 times _WaveHeight either way.
#define BROADSIDE_WAVES_GLSL                                                                   \
    "uniform float u_time;\n"                                                                  \
    "uniform float _WaveHeight;\n"                                                             \
    "float Waves(vec2 p) {\n"                                                                  \
    "  float h = sin(dot(p, vec2(0.11, 0.05)) + u_time * 1.1) * 0.55;\n"                       \
    "  h += sin(dot(p, vec2(-0.07, 0.13)) + u_time * 1.5) * 0.35;\n"                           \
    "  h += sin(dot(p, vec2(0.23, -0.19)) + u_time * 2.3) * 0.18;\n"                           \
    "  return h * _WaveHeight;\n"                                                              \
    "}\n"

// Attribute 1 is skipped so that the model matrix keeps the lit shader's locations. An island is
// its centre on xz and a radius; a wake is a centre, a radius (not zero) and a strength, and the
// strongest wake wins. Waves flatten near land: 13 units from the centre of an island of radius
// 10, shore is 3, calm 0.5 and the waves 0.675 of full height. With no islands shore stays 1e4,
// giving full waves. Entries past 32 are not read.
const char* const kSeaVertex = "#version 300 es\n" BROADSIDE_WAVES_GLSL R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
uniform mat4 u_viewProj;
uniform vec3 u_islands[32];
uniform int u_islandCount;
uniform vec4 u_wakes[32];
uniform int u_wakeCount;
out vec3 v_world;
out float v_shore;
out float v_wake;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = model * vec4(a_position, 1.0);
  // Distance past the nearest island's shore, on the grid's vertices.
  float shore = 1e4;
  for (int i = 0; i < 32; ++i) {
    if (i >= u_islandCount) break;
    shore = min(shore, length(world.xz - u_islands[i].xy) - u_islands[i].z);
  }
  v_shore = shore;
  // Wakes too are summed on the vertices: far cheaper than per pixel on phones.
  float wake = 0.0;
  for (int i = 0; i < 32; ++i) {
    if (i >= u_wakeCount) break;
    vec4 w = u_wakes[i];
    float d = length(world.xz - w.xy) / w.z;
    wake = max(wake, w.w * (1.0 - smoothstep(0.0, 1.0, d)));
  }
  v_wake = wake;
  float calm = smoothstep(-2.0, 8.0, shore);
  world.y += Waves(world.xz) * (0.35 + 0.65 * calm);
  v_world = world.xyz;
  gl_Position = u_viewProj * world;
}
)";

// highp is also needed because u_time is declared in both stages, and its precision must match for
// the program to link. Sine wraps the angle to -1..1: pi/6 gives t = 0.167, y = 0.556 and a result
// of 0.5. The glint's product is g to the 60th power. The foam test's 2.9 is the band's 2.2 plus
// the ripple's reach of 0.7; change one and the others must follow, or the foam is cut off in a
// hard line. A wake of zero gives no foam whatever the streaks, so skipping it loses nothing.
const char* const kSeaFragment = "#version 300 es\nprecision highp float;\n" BROADSIDE_FOG_GLSL R"(
in vec3 v_world;
in float v_shore;
in float v_wake;
uniform vec3 u_cameraPos;
uniform vec3 u_towardsLight;
uniform vec3 u_lightColour;
uniform float u_time;
uniform vec4 _Color;
uniform vec4 _ShallowColor;
uniform vec4 _FoamColor;
uniform vec4 _SkyColor;
out vec4 o_colour;
// A sine good to a thousandth from two parabolas: a software rasteriser
// (and a small phone GPU) pays several times as much for the real one.
float Sine(float a) {
  float t = fract(a * 0.15915494 + 0.5) * 2.0 - 1.0;
  float y = 4.0 * t * (1.0 - abs(t));
  return y + 0.225 * (y * abs(y) - y);
}
float Ripple(vec2 p) {
  return Sine(p.x * 0.9 + u_time * 2.1) * Sine(p.y * 0.8 - u_time * 1.7);
}
void main() {
  vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
  if (n.y < 0.0) n = -n;
  vec3 toCamera = u_cameraPos - v_world;
  float distance = length(toCamera);
  vec3 v = toCamera / distance;
  float facing = max(dot(n, v), 0.0);
  // Powers as products: exact, and far cheaper than pow() per pixel.
  float rim = 1.0 - facing;
  float rim2 = rim * rim;
  float fresnel = 0.04 + 0.96 * rim2 * rim2 * rim;
  float shallow = 1.0 - smoothstep(0.0, 9.0, v_shore);
  vec3 water = mix(_Color.rgb, _ShallowColor.rgb, shallow * 0.85);
  water *= 0.78 + 0.3 * max(dot(n, u_towardsLight), 0.0);
  vec3 colour = mix(water, _SkyColor.rgb, fresnel * 0.8);
  float g = max(dot(reflect(-u_towardsLight, n), v), 0.0);
  float g4 = g * g;
  g4 *= g4;
  float g8 = g4 * g4;
  float g16 = g8 * g8;
  float g32 = g16 * g16;
  colour += u_lightColour * (g32 * g16 * g8 * g4 * 0.6);
  // Foam: a broken band at the shore, and the wake points' patches. Most
  // of the sea is open water, where neither can show: the ripples that
  // break them up are worked out only near a shore or in a wake.
  if (v_shore < 2.9 || v_wake > 0.0) {
    float ripple = Ripple(v_world.xz);
    float foam = (1.0 - smoothstep(0.0, 2.2, v_shore + ripple * 0.7)) * step(-1.0, v_shore);
    float wake = v_wake;
    // Wake foam breaks up into streaks rather than reading as solid discs.
    float streaks = Ripple(v_world.xz * 2.7 + vec2(3.1, 1.7));
    foam = max(foam, smoothstep(0.12, 0.5, wake + streaks * 0.16) * min(wake * 2.2, 1.0));
    colour = mix(colour, _FoamColor.rgb, clamp(foam, 0.0, 1.0) * _FoamColor.a);
  }
  o_colour = vec4(ApplyFog(colour, distance), 1.0);
}
)";

// Billboards: the corner is laid out along the camera's right and up axes, so the quad faces the
// view. Corners run from -0.5 to 0.5 for v_uv to cover 0 to 1. With size 2, corner (-0.5, 0.5)
// lands one unit left and one up, at uv (0, 1).
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centreSize;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform vec3 u_cameraPos;
out vec2 v_uv;
out vec4 v_colour;
out float v_distance;
void main() {
  vec3 world = a_centreSize.xyz + (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * a_centreSize.w;
  v_uv = a_corner + 0.5;
  v_colour = a_colour;
  v_distance = length(u_cameraPos - world);
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Fog changes the colour but leaves alpha alone, so the clear parts of the texture stay clear at
// any distance.
const char* const kParticleFragment = "#version 300 es\nprecision mediump float;\n" BROADSIDE_FOG_GLSL R"(
in vec2 v_uv;
in vec4 v_colour;
in float v_distance;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_colour;
  o_colour = vec4(ApplyFog(c.rgb, v_distance), c.a);
}
)";

// Positions are already in world space: there is no model matrix to apply.
const char* const kTrailVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Alpha is full at v = 0.5, 0.75 at v = 0.25 and zero at both edges. The abs matters, since pow is
// undefined for a negative base.
const char* const kTrailFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
void main() {
  // Soft edges across the ribbon.
  float across = 1.0 - pow(abs(v_uv.y * 2.0 - 1.0), 2.0);
  o_colour = vec4(v_colour.rgb, v_colour.a * across);
}
)";

// Positions are in the units of u_screenSize with y running down from the top left, hence the
// flipped y. On an 800 by 600 screen, (400, 150) becomes (0, 0.5), above the middle.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  vec2 ndc = a_position / u_screenSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// The texture is always sampled, so a plain coloured shape needs white texels under its uv.
const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
  o_colour = texture(u_texture, v_uv) * v_colour;
}
)";

#undef BROADSIDE_FOG_GLSL
#undef BROADSIDE_WAVES_GLSL

}  // namespace engine::shaders
