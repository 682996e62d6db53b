/*
 * Turns a screen size into pixels per canvas unit and from that into the canvas's own extent.
 * ReferenceFor feeds ScaleFactor, which CanvasSize divides by; the forms without an argument pass
 * in the current ScreenSize. Enabling and disabling tell the engine's event system, if there is
 * one, which canvases to draw and hit test.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/ui/event_system.h"

namespace wk {

Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

Vector2 Canvas::ReferenceFor(Vector2 screen) const {
  const bool portraitSet = portraitReferenceResolution.x > 0.0f && portraitReferenceResolution.y > 0.0f;
  return portraitSet && IsPortrait(screen) ? portraitReferenceResolution : referenceResolution;
}

float Canvas::ScaleFactor(Vector2 screen) const {
  float factor = 1.0f;
  const Vector2 reference = ReferenceFor(screen);
  if (scaleMode == CanvasScaleMode::kConstantPixelSize) {
    factor = constantScaleFactor;
  } else if (reference.x > 0.0f && reference.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f) {
    if (screenMatchMode == CanvasScreenMatchMode::kExpand) {
      factor = std::fmin(screen.x / reference.x, screen.y / reference.y);
    } else {
      // Blending logarithms treats doubling and halving alike: a 2560x720 screen on a 1280x720
      // reference gives logs 1 and 0, so match 0.5 yields 2^0.5, about 1.41.
      const float logW = std::log2(screen.x / reference.x);
      const float logH = std::log2(screen.y / reference.y);
      const float match = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
      factor = std::exp2(logW + (logH - logW) * match);
    }
  }
  // CanvasSize divides by this, so zero, negative and non-finite factors must not get through.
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
