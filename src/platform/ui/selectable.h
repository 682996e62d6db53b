#pragma once
// Selectable: the base of every control (buttons, toggles, sliders, input fields).
//
// State, in order of precedence: kDisabled when not interactable (its own flag, any canvas group
// above, or not active and enabled); kPressed while a pointer that went down on it is held;
// kSelected while it is the event system's selected control; kHighlighted while a pointer is over
// it; kNormal otherwise. Each state tints targetGraphic with the matching colour of `colors`.
//
// Keyboard navigation: the event system moves the selection with the arrow keys to the explicit
// neighbour for that direction if one is set, otherwise to the interactable selectable whose centre
// lies most nearly in that direction (largest cos(angle) / distance, measured from the edge of this
// one in screen space). Enter submits the selected control. Pressing a control with a pointer
// selects it; pressing where there is no control clears the selection.
#include "platform/render/color.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_handler.h"

namespace wk {

class Graphic;

enum class SelectionState : uint8_t { kNormal, kHighlighted, kPressed, kSelected, kDisabled };
enum class MoveDirection : uint8_t { kLeft, kUp, kRight, kDown };

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

class Selectable : public PointerHandler {
 public:
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;

  bool interactable() const { return interactable_; }
  void set_interactable(bool v);
  // Its own flag, the canvas groups above, and active and enabled.
  bool IsInteractable() const;

  SelectionState currentState() const;
  bool isPointerInside() const { return hoverCount_ > 0; }
  bool isPressed() const { return pressCount_ > 0; }
  bool isSelected() const { return selected_; }

  // Makes this the event system's selected control (nothing without an event system).
  void Select();
  // The control keyboard navigation reaches from here in a direction, or null.
  Selectable* FindSelectable(MoveDirection dir) const;
  // Re-applies the tint of the current state to targetGraphic.
  void RefreshState();

  uint32_t handledEvents() const override { return kHover | kPress; }

 protected:
  friend class EventSystem;
  void OnPointerEnter(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnEnable() override { RefreshState(); }
  void OnDisable() override;
  virtual void OnSelect();
  virtual void OnDeselect();
  virtual void OnSubmit() {}
  // True when the control used the arrow itself (a slider along its axis) instead of navigating.
  virtual bool OnMove(MoveDirection) { return false; }

 private:
  int hoverCount_ = 0;
  int pressCount_ = 0;
  bool selected_ = false;
  bool interactable_ = true;
};

}  // namespace wk
