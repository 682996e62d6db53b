#pragma once
// StarGroup: one star of a level button: an empty star with the filled star over it, shown when
// the star is won.
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace wk {

class Image;

class StarGroup : public Behaviour {
 public:
  Ref<Image> emptyStar;
  Ref<Image> filledStar;

  void Show(bool filled);
  bool IsFilled() const;
};

}  // namespace wk
