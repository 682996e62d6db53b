/*
 * Turns the sun light and the quality's shadow distance into a plan for the frame; when a
 * condition fails, the default plan comes back, disabled and zeroed.
 */
#include "platform/render/shadow_plan.h"

#include <algorithm>

#include "platform/render/quality_settings.h"

namespace wk {

ShadowPlan ShadowPlan::For(const Light* sun) {
  ShadowPlan plan;
  const float distance = QualitySettings::shadowDistance();
  if (!sun || !sun->isActiveAndEnabled() || sun->shadows == LightShadows::kNone || distance <= 0.0f) return plan;
  plan.enabled = true;
  plan.soft = sun->shadows == LightShadows::kSoft;
  plan.distance = distance;
  plan.strength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
  return plan;
}

}  // namespace wk
