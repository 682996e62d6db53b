#pragma once
// RawImage: a texture drawn as it is (a render target, the minimap), with the part of it to show.
// With `renderTexture` set it shows what that texture's camera drew (a model preview, the
// overhead map); the renderer fills it, so until it does the image draws its plain colour.
#include <memory>

#include "platform/math/rect.h"
#include "platform/render/render_texture.h"
#include "platform/ui/graphic.h"

namespace wk {

class RawImage : public Graphic {
 public:
  int texture = -1;  // the renderer's texture handle; -1 draws the plain colour
  std::shared_ptr<RenderTexture> renderTexture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace wk
