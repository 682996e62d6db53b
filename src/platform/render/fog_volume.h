#pragma once
// FogVolume: a box of fog in its object's space (the inner fog of a cave). While the component is
// enabled on an active object, a camera inside the box sees the world through its fog: `color`,
// thin from `startDistance` and full at `endDistance` in front of the camera. The fog fades in
// over `blendDistance` world units inside the box's faces, so walking in is not a jump. Caves
// keep their fog objects hidden until the game shows them.
//
// FogAt gives the renderer the fog for a camera at a point: the volume with the greatest weight
// there, or none. The renderer mixes it into its distance fog by that weight.
#include "platform/math/vector3.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace wk {

class Engine;

class FogVolume : public Component {
 public:
  Vector3 center;                     // of the box, local
  Vector3 size{10.0f, 10.0f, 10.0f};  // local
  Color color = Color(0.55f, 0.58f, 0.6f);
  float startDistance = 0.0f;
  float endDistance = 25.0f;
  float blendDistance = 1.0f;

  // 0 outside the box (or while the volume is off), 1 deeper inside than blendDistance, a linear
  // ramp in between.
  float WeightAt(Vector3 world) const;
};

struct FogSample {
  const FogVolume* volume = nullptr;  // none: no fog volume holds the point
  float weight = 0.0f;
  Color color;
  float startDistance = 0.0f;
  float endDistance = 0.0f;
};

FogSample FogAt(const Engine& engine, Vector3 world);

}  // namespace wk
