#pragma once
// MiniMapFrame: keeps the HUD's corner map at a size and margin given in canvas units, so it grows
// and shrinks with the rest of the HUD (the map itself is sized in screen pixels).
#include "platform/scene/behaviour.h"

namespace wk {

class Canvas;
class MiniMap;

class MiniMapFrame : public Behaviour {
 public:
  Ref<MiniMap> map;     // the map on this object when not set
  Ref<Canvas> canvas;   // the HUD's canvas
  float size = 150.0f;  // canvas units
  float margin = 16.0f;

  // Applies the canvas's current scale to the map.
  void Fit();

 protected:
  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }
};

}  // namespace wk
