// GameUI: the eat button with its bar, and the pick-up and drop buttons.
#include <algorithm>

#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "persistence/controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "player/hx_player.h"

namespace wk {
namespace {

bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeSelf(); }

// Two seconds of 1/60 s frames summed in single precision fall a hair short of 1; a bar that close
// to full has been held for the full two seconds.
constexpr float kEatFullTolerance = 1e-4f;

}  // namespace

void GameUI::ShowEatButton(bool show) {
  ShowButton(eatButton, show);
  if (show) {
    SetEatBar(0.0f);
  } else {
    isEatButtonPressed = false;
  }
}

void GameUI::ShowPickUpButton(bool show) {
  if (!InOnlineRun()) ShowButton(pickUpButton, show);
}

void GameUI::ShowDropDownButton(bool show) {
  if (!InOnlineRun()) ShowButton(dropButton, show);
}

bool GameUI::IsEatButtonShown() const { return Shown(eatButton); }
bool GameUI::IsPickUpButtonShown() const { return Shown(pickUpButton); }
bool GameUI::IsDropButtonShown() const { return Shown(dropButton); }

void GameUI::EatButtonPressed() {
  isEatButtonPressed = true;
  HxPlayer* p = Player();
  if (!p) return;
  p->StartDrink(true);
  if (p->eatingEnemy) p->SetEatingEnemyBeEaten(false);
}

void GameUI::EatButtonReleased() {
  isEatButtonPressed = false;
  SetEatBar(0.0f);
  HxPlayer* p = Player();
  if (!p) return;
  p->EndDrink();
  if (p->eatingEnemy) p->SetEatingEnemyBeEaten(true);
}

void GameUI::SetEatBar(float fill) {
  eatBarFill_ = fill;
  if (eatProgressBar) eatProgressBar->set_fillAmount(fill);
}

void GameUI::AdvanceEatBar(float dt) {
  if (!Shown(eatButton)) return;
  if (eatBarFill_ < 1.0f && isEatButtonPressed) SetEatBar(std::min(1.0f, eatBarFill_ + dt * kEatBarPerSecond));
  if (eatBarFill_ < 1.0f - kEatFullTolerance) return;
  SetEatBar(1.0f);
  if (HxPlayer* p = Player()) p->EatComplete(true, nullptr, nullptr);
  EatButtonReleased();
}

void GameUI::PickUpPressed() {
  ShowEatButton(false);
  ShowPickUpButton(false);
  ShowDropDownButton(true);
  if (HxPlayer* p = Player()) p->PickedUpFood();
}

void GameUI::DropDownPressed() {
  ShowDropDownButton(false);
  if (HxPlayer* p = Player()) p->DroppedFood();
}

}  // namespace wk
