/*
 * Keeps one object across scene loads; a later copy destroys its whole game object and stops
 * there.
 */
#include "menus/firstnum.h"

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace wk {

void Firstnum::Awake() {
  if (Instance && Instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  Instance.Reset(this);
  engine().DontDestroyOnLoad(&gameObject());
}

}  // namespace wk
