#pragma once
// Image: a sprite (by name or texture index) or a plain coloured rect. A filled image draws only
// fillAmount of itself: horizontally from the left (origin 0) or right (1), vertically from the
// bottom (0) or top (1), or radially around its centre (radial 360 starting at the bottom (0),
// right (1), top (2) or left (3); clockwise unless fillClockwise is cleared).
#include <string>
#include <utility>

#include "platform/ui/graphic.h"

namespace wk {

enum class ImageType : uint8_t { kSimple, kSliced, kTiled, kFilled };
enum class FillMethod : uint8_t { kHorizontal, kVertical, kRadial90, kRadial180, kRadial360 };

class Image : public Graphic {
 public:
  const std::string& sprite() const { return sprite_; }
  void set_sprite(std::string name) { sprite_ = std::move(name); }
  int textureIndex() const { return textureIndex_; }  // -1: none (the sprite name, or plain colour)
  void set_textureIndex(int index) { textureIndex_ = index < -1 ? -1 : index; }

  ImageType type() const { return type_; }
  void set_type(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number is ignored.
  void set_fillAmount(float amount);

 private:
  std::string sprite_;
  int textureIndex_ = -1;
  ImageType type_ = ImageType::kSimple;
  FillMethod fillMethod_ = FillMethod::kHorizontal;
  float fillAmount_ = 1.0f;
};

}  // namespace wk
