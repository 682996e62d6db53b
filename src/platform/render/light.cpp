#include "platform/render/light.h"

#include "platform/scene/engine.h"

namespace wk {

Light* Light::FindSun(const Engine& engine) {
  Light* best = nullptr;
  for (Light* l : engine.FindObjectsOfType<Light>()) {
    if (!l->isActiveAndEnabled() || l->type != LightType::kDirectional) continue;
    if (!best || l->intensity > best->intensity) best = l;
  }
  return best;
}

}  // namespace wk
