// The renderer's programs, in GLSL ES 3.00 so that the same text runs on OpenGL ES 3 and WebGL 2.
#pragma once

namespace Tessivar::Runtime::Shaders {

// Lit meshes, instanced: each instance brings its model matrix, colour and material values.
inline constexpr const char* MESH_VERTEX = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aMaterial;  // smoothness, receives shadows, -, -
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;  // world units along the normal, against shadow acne
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vMaterial;
out vec3 vShadowCoord;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 normal = normalize(transpose(inverse(mat3(model))) * aNormal);
  vNormal = normal;
  vUv = aUv;
  vColor = aColor;
  vMaterial = aMaterial;
  vec4 shadow = uLightViewProjection * vec4(world.xyz + normal * uNormalOffset, 1.0);
  vShadowCoord = shadow.xyz / shadow.w * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

// Shadow dims the diffuse light and the highlight but never the ambient term. Visibility averages
// 16 taps from -1.5 to +1.5 texels around the point, then weakens the result by the strength: with
// 4 taps lit and strength 0.8 it returns 1 - 0.8 * 0.75 = 0.4. Points outside the map count as
// lit, since no depth was stored for them. The normal is normalised again because interpolation
// shortens it, and flipped on back faces so that both sides take light. Smoothness 0 removes the
// highlight; 0.5 gives exponent 52 and a peak of 0.175. The highlight is not tinted by the base
// colour.
inline constexpr const char* MESH_FRAGMENT = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vMaterial;
in vec3 vShadowCoord;
uniform vec3 uToLight;      // unit vector towards the light
uniform vec3 uToViewer;     // unit vector towards the camera
uniform vec3 uLightColor;   // colour times intensity; zero when there is no light
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowTexel;  // one texel of the shadow map, in its coordinates
uniform bool uHasTexture;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Visibility() {
  if (uShadowStrength <= 0.0 || vMaterial.y < 0.5) return 1.0;
  if (any(lessThan(vShadowCoord, vec3(0.0))) || any(greaterThan(vShadowCoord, vec3(1.0)))) return 1.0;
  // 4 x 4 taps, each already a 2 x 2 filtered comparison: a soft edge some five texels wide.
  float sum = 0.0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      vec2 offset = (vec2(float(x), float(y)) - 1.5) * uShadowTexel;
      sum += texture(uShadowMap, vec3(vShadowCoord.xy + offset, vShadowCoord.z));
    }
  }
  return mix(1.0, sum / 16.0, uShadowStrength);
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 base = vColor;
  if (uHasTexture) base *= texture(uTexture, vUv);
  float diffuse = max(dot(n, uToLight), 0.0);
  float shadow = Visibility();
  vec3 light = uAmbient + uLightColor * diffuse * shadow;
  float smoothness = vMaterial.x;
  vec3 halfway = normalize(uToLight + uToViewer);
  float highlight = pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, smoothness)) * smoothness * 0.35;
  vec3 color = base.rgb * light + uLightColor * highlight * shadow * step(0.0, diffuse);
  fragColor = vec4(color, base.a);
}
)";

// Depth from the light, for the shadow map.
inline constexpr const char* SHADOW_VERTEX = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Empty because only depth is wanted: the shadow framebuffer has no colour attachment, and the
// rasteriser writes the depth itself. A program in GLSL ES still needs a fragment shader to link.
// Since gl_FragDepth is left alone, the polygon offset set in ShadowPass takes effect. No texture
// or alpha is looked at, so a caster's shadow is that of its whole geometry.
inline constexpr const char* SHADOW_FRAGMENT = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Sprites, lines and UI quads: textured, coloured, unlit. The UI draws glyph coverage as alpha.
inline constexpr const char* QUAD_VERTEX = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aUvBox;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vUvBox;
void main() {
  vUv = aUv;
  vColor = aColor;
  vUvBox = aUvBox;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The clamp is done per fragment, as only there can an interpolated uv have left the box: with a
// high corner of 0.5, a uv of 0.51 samples at 0.5. ANY_UV is wide enough to leave ordinary uvs
// alone. With uAlphaOnly the red channel becomes the alpha of a white texel, so red 0.5 under a
// vertex alpha of 0.8 gives the vertex colour at alpha 0.4. The colour is not multiplied by its
// alpha here; EnableBlendOver does that through GL_SRC_ALPHA, and doing both would darken soft
// edges.
inline constexpr const char* QUAD_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in highp vec4 vUvBox;  // the uvs to sample within: low corner, high corner
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, clamp(vUv, vUvBox.xy, vUvBox.zw));
  if (uAlphaOnly) texel = vec4(1.0, 1.0, 1.0, texel.r);
  fragColor = texel * vColor;
}
)";

}  // namespace Tessivar::Runtime::Shaders
