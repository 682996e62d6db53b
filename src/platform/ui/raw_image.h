#pragma once
// RawImage: a texture drawn as it is (a render target, the minimap), with the part of it to show.
#include "platform/math/rect.h"
#include "platform/ui/graphic.h"

namespace wk {

class RawImage : public Graphic {
 public:
  int texture = -1;  // the renderer's texture handle; -1 draws the plain colour
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace wk
