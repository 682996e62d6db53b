/*
 * Init stores the two actions, activates the object and opens the focus on the yes button; the
 * click handlers then run the stored action and close everything through Hide. The handlers are
 * attached in Awake and taken off in OnDestroy by the same tokens.
 */
#include "widgets/two_button_popup.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace wk {

void TwoButtonPopup::Awake() {
  if (yesButton) yesToken_ = yesButton->onClick.Add([this] { OnYesPressed(); });
  if (noButton) noToken_ = noButton->onClick.Add([this] { OnNoPressed(); });
}

void TwoButtonPopup::OnDestroy() {
  if (yesButton) yesButton->onClick.Remove(yesToken_);
  if (noButton) noButton->onClick.Remove(noToken_);
  // A popup destroyed while shown gives up its modal group and selection here, without waiting for
  // the destructor of focus_.
  focus_.Close();
}

void TwoButtonPopup::Init(const std::string& text, std::function<void()> yesCallback,
                          std::function<void()> noCallback) {
  if (messageLabel) messageLabel->set_text(text);
  YesButtonCallback = std::move(yesCallback);
  NoButtonCallback = std::move(noCallback);
  gameObject().SetActive(true);
  focus_.Open(engine(), modalGroup.get(), yesButton.get());
}

bool TwoButtonPopup::IsPopupActive() const { return gameObject().activeInHierarchy(); }

void TwoButtonPopup::Hide() {
  focus_.Close();
  gameObject().SetActive(false);
}

void TwoButtonPopup::OnYesPressed() {
  if (auto action = YesButtonCallback) action();
  PlayButtonClickSound();
  Hide();
}

void TwoButtonPopup::OnNoPressed() {
  if (auto action = NoButtonCallback) action();
  PlayButtonClickSound();
  Hide();
}

}  // namespace wk
