#pragma once
// ShowItems: a holder of world objects that stay hidden until a mode starts; Show() activates
// every inactive child.
#include "platform/scene/behaviour.h"

namespace wk {

class ShowItems : public Behaviour {
 public:
  void Show();
};

}  // namespace wk
