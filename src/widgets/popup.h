#pragma once
// Popup: the one-button message box of the menu and the HUD. Init(text, callback, showButton)
// shows a message whose OK button runs `callback`; the callback is kept in one slot shared by every
// one-button popup (OkButtonCallback), and it is the callback's business to hide the popup ("with
// a closing button" means a callback that hides it). Init(text, yes, no) shows the yes/no form:
// either button runs its action, clicks and hides the popup.
//
// While shown, the popup holds its modal group (the screen behind it stays unusable) and the
// selection (its first button is selected; the control selected before gets it back on Hide).
#include <functional>
#include <string>

#include "platform/events/event.h"
#include "widgets/base_ui_panel.h"
#include "widgets/modal_group.h"

namespace wk {

class Button;
class Text;

class Popup : public BaseUIPanel {
 public:
  // Shared by all one-button popups: the latest Init's callback.
  static inline std::function<void()> OkButtonCallback;

  Ref<Text> messageLabel;
  Ref<Button> button;     // OK
  Ref<Button> yesButton;  // the yes/no form (optional)
  Ref<Button> noButton;
  Ref<ModalGroup> modalGroup;  // optional
  std::function<void()> YesButtonCallback;
  std::function<void()> NoButtonCallback;

  void Init(const std::string& text, std::function<void()> callback, bool showButton);
  void Init(const std::string& text, std::function<void()> yes, std::function<void()> no);
  void SetText(const std::string& text);
  void Hide();
  bool IsShown() const;

  void OnOkPressed();
  void OnYesPressed();
  void OnNoPressed();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(bool okForm, Button* focus);
  static inline Ref<Popup> okOwner_;  // the popup whose Init filled OkButtonCallback
  PopupFocus focus_;
  EventToken okToken_ = 0, yesToken_ = 0, noToken_ = 0;
};

}  // namespace wk
