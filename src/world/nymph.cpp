/*
 * A collision with the player leads to PickUp, which pays the points, plays the sounds, announces
 * the gift and destroys the object. The state leaves idle first, so a second contact pays nothing.
 */
#include "world/nymph.h"

#include <string>

#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/physics/collision.h"
#include "platform/scene/engine.h"

namespace wk {

void Nymph::OnCollisionEnter(const Collision& c) {
  if (c.gameObject && c.gameObject->CompareTag("Player")) PickUp();
}

void Nymph::PickUp() {
  if (state != NymphState::kIdle) return;
  state = NymphState::kBlowPetals;
  GameController* gc = run ? run->game.get() : nullptr;
  std::string text;
  if (pickUpType == PickUpType::kPoints) {
    text = std::to_string(freePoints) + " 要点";
    Controller::UpdateCurrency(freePoints);
    if (gc) gc->UpdateData(freePoints, Constants::kEnemyNone, Constants::kExtraNone);
  }
  if (gc && run->sounds) {
    run->sounds->Play(Sound::kPotion);
    run->sounds->Play(Sound::kNymph);
  }
  // The text is filled only for a points gift, so other kinds go without a notification.
  if (gc && !text.empty()) gc->ShowAchNotification(text + " 收集!", kNotificationCount);
  // Without a close-up camera she leaves at once.
  Destroy(&gameObject());
}

}  // namespace wk
