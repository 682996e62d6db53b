#pragma once
// QuitOnEscapeOrBack: in a scene that carries it, the back key (Escape) quits the application at
// once (preferences are flushed on the way out).
#include "platform/scene/behaviour.h"

namespace wk {

class QuitOnEscapeOrBack : public Behaviour {
 protected:
  void Update() override;
};

}  // namespace wk
