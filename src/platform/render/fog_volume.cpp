/*
 * Weighs a point by its depth inside each volume's box, and FogAt keeps the heaviest volume.
 */
#include "platform/render/fog_volume.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"

namespace wk {

float FogVolume::WeightAt(Vector3 world) const {
  if (!isActiveAndEnabled() || IsDestroying()) return 0.0f;
  const Vector3 local = transform().InverseTransformPoint(world) - center;
  // Scale turns local depth into world units: size.x 10, local x 4 and scale 2 leave 2 units, so a
  // blendDistance of 4 gives weight 0.5.
  const Vector3 scale = transform().lossyScale();
  // Depth inside the box in world units: the distance to the nearest face.
  const float depth = std::min({(size.x * 0.5f - std::fabs(local.x)) * std::fabs(scale.x),
                                (size.y * 0.5f - std::fabs(local.y)) * std::fabs(scale.y),
                                (size.z * 0.5f - std::fabs(local.z)) * std::fabs(scale.z)});
  if (depth < 0.0f) return 0.0f;
  if (blendDistance <= 0.0f) return 1.0f;
  return std::min(depth / blendDistance, 1.0f);
}

FogSample FogAt(const Engine& engine, Vector3 world) {
  FogSample best;
  for (const FogVolume* v : engine.FindObjectsOfType<FogVolume>()) {
    const float w = v->WeightAt(world);
    // Zero never beats the starting weight, so outside every box `volume` stays null; on a tie the
    // first found stays.
    if (w <= best.weight) continue;
    best = {v, w, v->color, v->startDistance, v->endDistance};
  }
  return best;
}

}  // namespace wk
