#pragma once
// A light. A directional light shines along its transform's forward; the renderer lights the
// world with the brightest enabled one (the sun) and up to four point lights near the camera.
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace wk {

class Engine;

enum class LightType { kDirectional, kPoint };
enum class LightShadows { kNone, kHard, kSoft };

class Light : public Component {
 public:
  LightType type = LightType::kDirectional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights: distance at which the light has faded out
  LightShadows shadows = LightShadows::kNone;
  float shadowStrength = 0.8f;  // how dark a full shadow is, 0..1
  int cullingMask = ~0;         // layers this light lights, a LayerMask value

  // The brightest enabled directional light on an active object, or null. With a camera's
  // culling mask: only among the lights that light any of its layers, so a model preview keeps
  // its own light and the world's sun leaves the preview alone.
  static Light* FindSun(const Engine& engine, int cameraCullingMask = ~0);
};

}  // namespace wk
