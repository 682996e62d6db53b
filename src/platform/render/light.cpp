/*
 * Finds the sun by scanning the scene's lights; only a strictly brighter light replaces the best
 * so far, so the first of equals stays.
 */
#include "platform/render/light.h"

#include "platform/scene/engine.h"

namespace wk {

Light* Light::FindSun(const Engine& engine, int cameraCullingMask) {
  Light* best = nullptr;
  for (Light* l : engine.FindObjectsOfType<Light>()) {
    if (!l->isActiveAndEnabled() || l->type != LightType::kDirectional) continue;
    if ((l->cullingMask & cameraCullingMask) == 0) continue;
    if (!best || l->intensity > best->intensity) best = l;
  }
  return best;
}

}  // namespace wk
