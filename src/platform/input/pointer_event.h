#pragma once
// One pointer change from the host (mouse button or finger), for the UI's event system and the
// camera's drag. Positions are screen pixels with the origin at the bottom-left corner, as
// Camera screen points. Mouse buttons use negative ids (-1 left, -2 right, -3 middle); fingers
// use their touch id (0 and up). The mouse also moves with no button held (hovering), as -1.
// kCancel: the pointer was lost while down (the window lost focus): an up without a click.
namespace wk {

enum class PointerPhase { kDown, kMove, kUp, kCancel };

struct PointerEvent {
  static constexpr int kMouseLeft = -1;
  static constexpr int kMouseRight = -2;
  static constexpr int kMouseMiddle = -3;

  int id = kMouseLeft;
  PointerPhase phase = PointerPhase::kDown;
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace wk
