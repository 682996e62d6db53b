#pragma once
// ModalGroup: the part of a screen that stays unusable while a popup over it is open. Popups push
// and pop it; while any popup holds it, its CanvasGroup makes every control below it
// non-interactable, so neither pointers nor the arrow keys reach the screen behind the popup.
// Several popups may be open at once (a popup opened from another one's button): the content comes
// back only when the last one closes.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace wk {

class CanvasGroup;
class Engine;
class EventSystem;
class Selectable;

class ModalGroup : public Component {
 public:
  void Push();
  void Pop();
  bool blocked() const { return depth_ > 0; }

 private:
  void Apply();
  int depth_ = 0;
};

// What one open popup holds: the modal group it blocks and the control that was selected before it
// opened, which gets the selection back when it closes (if it can still take it). While open, the
// popup's button is also where the arrow keys start when nothing is selected (a press on the dim
// layer clears the selection), so the keyboard never loses the popup.
class PopupFocus {
 public:
  // `focus` is selected now (the popup's first button); `group` may be null.
  void Open(Engine& engine, ModalGroup* group, Selectable* focus);
  void Close();
  bool isOpen() const { return open_; }
  PopupFocus() = default;
  PopupFocus(const PopupFocus&) = delete;
  PopupFocus& operator=(const PopupFocus&) = delete;
  ~PopupFocus() { Close(); }

 private:
  bool open_ = false;
  Ref<ModalGroup> group_;
  Ref<Selectable> previous_;
  Ref<Selectable> focus_;
  EventSystem* events_ = nullptr;  // of the popup's engine, which outlives the popup
  // Popups open at once, latest last, and where the arrows started before the first opened.
  static inline std::vector<PopupFocus*> openStack_;
  static inline Ref<Selectable> baseFirst_;
};

}  // namespace wk
