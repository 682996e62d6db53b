/*
 * Holds the GLSL of three programs: shaded surfaces, a depth-only pass and particles. The depth
 * pass places vertices with the same light and model matrices as the surface shader, so the depth
 * it stores can be compared with the light-space position that the surface vertex stage hands to
 * its fragment stage. Attribute locations are fixed in the sources and vertex arrays must match
 * them: 0 is a position throughout, but 1 and 2 are normal and UV for surfaces, and corner and
 * colour for particles.
 */
#include "desktop/scene_shaders.h"

namespace wk::desktop::shaders {

// Normals use their own matrix because a non-uniform scale in uModel would tilt them off the
// surface. The light-space position goes out undivided; the fragment stage does the divide by w.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProj;
uniform vec2 uUVScale;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vLightPos;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorldPos = world.xyz;
  vNormal = normalize(uNormalMatrix * aNormal);
  vUV = aUV * uUVScale;
  vColor = aColor;
  vLightPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Lit() returns 1 for full sun, and also outside the shadow map, so distant ground is not
// darkened. Soft mode averages 3x3 comparisons: 6 of 9 lit at strength 0.5 gives mix(1, 0.667,
// 0.5), about 0.83. Shadows fade over the outer tenth of the map. Point lights fall off with the
// square of the remaining range, so a quarter is left at half range; uPointCount may not exceed 4.
// Unlit surfaces skip lighting but still get fog, and only water writes its own alpha.
const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vLightPos;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uShading;
uniform float uSmoothness;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uShadowMode;       // 0 none, 1 hard, 2 soft
uniform int uReceiveShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;             // start, end distance
uniform float uTime;
out vec4 fragColor;

float Lit() {
  if (uShadowMode == 0 || uReceiveShadows == 0) return 1.0;
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  float lit;
  if (uShadowMode == 1) {
    lit = texture(uShadowMap, p);
  } else {
    lit = 0.0;
    for (int x = -1; x <= 1; ++x)
      for (int y = -1; y <= 1; ++y) lit += texture(uShadowMap, p + vec3(x, y, 0) * uShadowTexel);
    lit /= 9.0;
  }
  // Fade shadows out towards the edge of the shadowed area instead of cutting them off.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 10.0, 0.0, 1.0);
  return mix(1.0, lit, uShadowStrength * fade);
}

void main() {
  vec4 base = uColor * vColor * texture(uMainTex, vUV);
  vec3 color;
  if (uShading == 1) {
    color = base.rgb;
  } else {
    vec3 n = normalize(vNormal);
    if (uShading == 2) {
      // Two crossing ripple trains tilt the water's normal.
      float a = sin(vWorldPos.x * 0.7 + uTime * 1.3) + sin(vWorldPos.z * 0.9 - uTime * 1.1);
      float b = cos(vWorldPos.x * 0.5 - uTime * 0.9) + cos(vWorldPos.z * 0.6 + uTime * 1.7);
      n = normalize(n + vec3(a, 0.0, b) * 0.06);
    }
    vec3 toSun = -uSunDir;
    float shadow = Lit();
    vec3 light = uAmbient + uSunColor * max(dot(n, toSun), 0.0) * shadow;
    for (int i = 0; i < uPointCount; ++i) {
      vec3 d = uPointPos[i] - vWorldPos;
      float dist = length(d);
      float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
      light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
    }
    vec3 view = normalize(uCameraPos - vWorldPos);
    float highlight = pow(max(dot(n, normalize(toSun + view)), 0.0), uShading == 2 ? 96.0 : 24.0);
    color = base.rgb * light + uSunColor * highlight * uSmoothness * shadow;
  }
  float fog = clamp((length(uCameraPos - vWorldPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  color = mix(color, uFogColor, fog);
  fragColor = vec4(color, uShading == 2 ? base.a : 1.0);
}
)";

// Reads only the position, so the vertex layout of the surfaces serves here as well.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

// Empty because depth is written without any fragment code, and this pass has no colour output.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// There is no model matrix: aPos must already be a world position with the billboard's corner
// offset applied.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The distance from the quad's centre shapes the alpha. Fragments with none left are discarded, so
// they touch neither colour nor depth.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  // A soft round puff rather than a square.
  float d = length(vCorner);
  float alpha = vColor.a * smoothstep(1.0, 0.4, d);
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace wk::desktop::shaders
