#pragma once
// Firstnum: a marker that lives for the whole process. The first one becomes the instance and is
// kept across scene loads; copies made by later loads destroy themselves at creation. The main
// menu page reads `onetime` to reload the gameplay scene once on the first entry.
#include "platform/scene/behaviour.h"

namespace wk {

class Firstnum : public Behaviour {
 public:
  // Empty before the first one is created (and once its engine is gone).
  static inline Ref<Firstnum> Instance;

  int onetime = 0;

 protected:
  void Awake() override;
};

}  // namespace wk
