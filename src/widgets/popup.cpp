/*
 * Two forms of message box share one object. Each Init fills the label and its callback slots, and
 * both end in Show, which picks the buttons, activates the object and hands the focus to the
 * form's first button. Clicks come back through the handlers added in Awake, which run what Init
 * stored.
 */
#include "widgets/popup.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace wk {
namespace {

void SetShown(const Ref<Button>& b, bool shown) {
  if (b) b->gameObject().SetActive(shown);
}

}  // namespace

void Popup::Awake() {
  // The lambdas hold this popup's address, so the tokens are kept for OnDestroy to take them off
  // buttons that may outlive it.
  if (button) okToken_ = button->onClick.Add([this] { OnOkPressed(); });
  if (yesButton) yesToken_ = yesButton->onClick.Add([this] { OnYesPressed(); });
  if (noButton) noToken_ = noButton->onClick.Add([this] { OnNoPressed(); });
}

void Popup::OnDestroy() {
  if (button) button->onClick.Remove(okToken_);
  if (yesButton) yesButton->onClick.Remove(yesToken_);
  if (noButton) noButton->onClick.Remove(noToken_);
  focus_.Close();
  // The shared slot must not outlive the scene that filled it: its callback points into it.
  if (okOwner_.get() == this) {
    // If another popup ran the OK form's Init later, that one is the owner and its callback stays.
    OkButtonCallback = nullptr;
    okOwner_.Reset();
  }
}

void Popup::Init(const std::string& text, std::function<void()> callback, bool showButton) {
  SetText(text);
  OkButtonCallback = std::move(callback);
  okOwner_.Reset(this);
  SetShown(button, showButton);
  // With the OK button hidden there is nothing to select, so the focus gets null.
  Show(true, showButton ? button.get() : nullptr);
}

void Popup::Init(const std::string& text, std::function<void()> yes, std::function<void()> no) {
  SetText(text);
  YesButtonCallback = std::move(yes);
  NoButtonCallback = std::move(no);
  SetShown(button, false);
  Show(false, yesButton.get());
}

void Popup::Show(bool okForm, Button* focus) {
  SetShown(yesButton, !okForm);
  SetShown(noButton, !okForm);
  gameObject().SetActive(true);
  focus_.Open(engine(), modalGroup.get(), focus);
}

void Popup::SetText(const std::string& text) {
  if (messageLabel) messageLabel->set_text(text);
}

void Popup::Hide() {
  focus_.Close();
  gameObject().SetActive(false);
}

bool Popup::IsShown() const { return gameObject().activeInHierarchy(); }

void Popup::OnOkPressed() {
  // A copy: the callback may show a popup, which replaces the slot.
  if (auto callback = OkButtonCallback) callback();
  PlayButtonClickSound();
}

void Popup::OnYesPressed() {
  // The copy keeps the running function alive if it replaces the slot itself.
  if (auto action = YesButtonCallback) action();
  PlayButtonClickSound();
  Hide();
}

void Popup::OnNoPressed() {
  if (auto action = NoButtonCallback) action();
  PlayButtonClickSound();
  Hide();
}

}  // namespace wk
