#pragma once
// TwoButtonPopup: a question with yes and no. Either button runs its action (if any), clicks and
// hides the popup. While shown it holds its modal group and the selection, as Popup does.
#include <functional>
#include <string>

#include "platform/events/event.h"
#include "widgets/base_ui_panel.h"
#include "widgets/modal_group.h"

namespace wk {

class Button;
class Text;

class TwoButtonPopup : public BaseUIPanel {
 public:
  Ref<Text> messageLabel;
  Ref<Button> yesButton;
  Ref<Button> noButton;
  Ref<ModalGroup> modalGroup;  // optional
  std::function<void()> YesButtonCallback;
  std::function<void()> NoButtonCallback;

  void Init(const std::string& text, std::function<void()> yesCallback, std::function<void()> noCallback);
  bool IsPopupActive() const;
  void Hide();

  void OnYesPressed();
  void OnNoPressed();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  PopupFocus focus_;
  EventToken yesToken_ = 0, noToken_ = 0;
};

}  // namespace wk
