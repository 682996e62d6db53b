#pragma once
// GLSL sources of the 3D passes.
namespace wk::desktop::shaders {

extern const char* const kSurfaceVertex;    // lit, unlit and water surfaces
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;      // shadow map
extern const char* const kDepthFragment;
extern const char* const kParticleVertex;   // camera-facing billboards
extern const char* const kParticleFragment;

// Values of the surface shader's uShading.
inline constexpr int kShadingLit = 0;
inline constexpr int kShadingUnlit = 1;
inline constexpr int kShadingWater = 2;
inline constexpr int kMaxPointLights = 4;

}  // namespace wk::desktop::shaders
