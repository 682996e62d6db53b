#pragma once
// A small outdoor scene for the window tests: hilly terrain, a pond, coloured primitives, a
// sun with soft shadows, a camera looking over it all, smoke, a health bar and a minimap.
#include "platform/render/camera.h"
#include "platform/render/floating_bar.h"
#include "platform/render/light.h"
#include "platform/render/mini_map.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/engine.h"

namespace wk::test {

struct DemoScene {
  static constexpr Color kSky = Color(0.45f, 0.65f, 0.92f);

  Camera* camera = nullptr;
  Light* sun = nullptr;
  GameObject* redCube = nullptr;
  FloatingBar* bar = nullptr;
  MiniMap* map = nullptr;
  MiniMapMarker* marker = nullptr;
  ParticleEffect* smoke = nullptr;

  static DemoScene Build(Engine& engine);
};

}  // namespace wk::test
