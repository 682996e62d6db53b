#pragma once
// PointerTarget: makes an object in the world answer the pointer (a breakable crate that breaks
// when clicked). The WorldPicker raises its events for presses that hit a collider on the
// target's object or on an object below it; see world_picker.h for when each comes.
#include "platform/events/event.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace wk {

class PointerTarget : public Component {
 public:
  Event<Vector2> onPointerDown;  // screen position of the press
  Event<Vector2> onPointerUp;    // of the release, wherever it is
  Event<Vector2> onClick;        // a press and release on this target (a tap on a touch screen)

 protected:
  void OnDestroy() override {
    onPointerDown.Clear();
    onPointerUp.Clear();
    onClick.Clear();
  }
};

}  // namespace wk
