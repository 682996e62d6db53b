/*
 * Works out a bar's fill and its pixel rectangles for a given camera.
 */
#include "platform/render/floating_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace wk {

// std::clamp would pass NaN through, since its comparisons all fail, so NaN is caught first.
void FloatingBar::SetFill(float f) { fill_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }

void FloatingBar::SetValue(float current, float maximum) { SetFill(maximum > 0.0f ? current / maximum : 0.0f); }

BarPlacement FloatingBar::Place(const Camera& camera, int screenWidth, int screenHeight) const {
  BarPlacement out;
  // The default placement has onScreen false, so each early return hides the bar.
  if (!shown || !isActiveAndEnabled()) return out;
  Vector3 s = camera.WorldToScreenPoint(transform().position() + worldOffset, screenWidth, screenHeight);
  if (s.z < camera.nearClipPlane || s.z > camera.farClipPlane) return out;
  out.background = {s.x - size.x * 0.5f, s.y - size.y * 0.5f, size.x, size.y};
  out.fill = {out.background.x, out.background.y, size.x * fill_, size.y};
  const auto& b = out.background;
  // Partial overlap is enough: a bar 60 wide centred at x -20 spans -50 to 10 and still passes the
  // horizontal test.
  out.onScreen = b.x + b.width >= 0.0f && b.y + b.height >= 0.0f && b.x <= static_cast<float>(screenWidth) &&
                 b.y <= static_cast<float>(screenHeight);
  return out;
}

}  // namespace wk
