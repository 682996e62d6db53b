#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/ui/event_system.h"

namespace wk {

Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

float Canvas::ScaleFactor(Vector2 screen) const {
  float factor = 1.0f;
  if (scaleMode == CanvasScaleMode::kConstantPixelSize) {
    factor = constantScaleFactor;
  } else if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f) {
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float match = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
    factor = std::exp2(logW + (logH - logW) * match);
  }
  return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

float Canvas::scaleFactor() const { return ScaleFactor(ScreenSize()); }

Vector2 Canvas::CanvasSize(Vector2 screen) const { return screen / ScaleFactor(screen); }

Vector2 Canvas::size() const { return CanvasSize(ScreenSize()); }

void Canvas::OnEnable() {
  if (EventSystem* es = engine().GetSystem<EventSystem>()) es->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
  if (EventSystem* es = engine().GetSystem<EventSystem>()) es->UnregisterCanvas(*this);
}

}  // namespace wk
