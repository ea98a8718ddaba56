#version 300 es
// The flowing light: a broad and a narrow slanted band of light sweeping
// across a sprite from left to right, then resting off it for the rest of
// the cycle, added over the sprite's opaque texels.
// High precision: the time fed in is the game clock, large after a while.
precision highp float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform vec4 _FlowlightColor;
uniform float _Power;
uniform float _MoveSpeed;
uniform float _LargeWidth;
uniform float _LittleWidth;
uniform float _SkewRadio;
uniform float _Lengthlitandlar;
uniform float _MoveTime;
uniform float _WidthRate;
uniform float _HeightRate;
uniform float _XOffset;
uniform float _YOffset;
out vec4 o_colour;

// A soft band: 1 on its centre line, e^-1 at sqrt(width) from it.
float Band(float distance, float width) {
  return exp(-distance * distance / max(width, 1e-6));
}

void main() {
  vec4 base = texture(u_texture, v_uv) * v_colour;
  // The sprite's own unit square inside its atlas; atlas rows are stored
  // from the top, the rates count from the bottom.
  vec2 atlas = vec2(v_uv.x, 1.0 - v_uv.y);
  vec2 local = (atlas - vec2(_XOffset, _YOffset)) / max(vec2(_WidthRate, _HeightRate), vec2(1e-6));
  // Leaning bands: a point higher up meets the band later.
  float across = local.x - _SkewRadio * (local.y - 0.5);
  float margin = 0.5 * _SkewRadio + _Lengthlitandlar + 0.25;
  float cycle = fract(_MoveTime * _MoveSpeed * 0.1);
  float centre = mix(-margin, 1.0 + margin, cycle / 0.7);
  float light = Band(across - centre, _LargeWidth) * 0.7 + Band(across - centre + _Lengthlitandlar, _LittleWidth);
  light *= step(cycle, 0.7) * _Power * base.a;
  o_colour = vec4(base.rgb + _FlowlightColor.rgb * _FlowlightColor.a * light, base.a);
}
