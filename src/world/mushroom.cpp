/*
 * Trigger events with the player's collider pass the mushroom to the creature or withdraw it, and
 * Eat pays out and destroys the object. The eaten_ flag ties them together: once it is set, no
 * further offer, withdrawal or payment happens.
 */
#include "world/mushroom.h"

#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_controller.h"
#include "persistence/controller.h"
#include "platform/physics/collider.h"
#include "platform/render/mini_map_marker.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"

namespace wk {
namespace {

// The tag is read from the collider's own object, while the creature component may sit on a
// parent. Null makes the callers ignore the contact.
HxPlayer* CreatureOf(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return nullptr;
  return other.gameObject().GetComponentInParent<HxPlayer>();
}

}  // namespace

void Mushroom::Offer(Collider& other) {
  if (eaten_) return;
  if (HxPlayer* p = CreatureOf(other)) p->PrepareToEat(this);
}

void Mushroom::OnTriggerExit(Collider& other) {
  HxPlayer* p = CreatureOf(other);
  if (!p || eaten_) return;
  p->EatComplete(false, nullptr, this);
  if (UIController* hud = run ? run->hud.get() : nullptr) hud->ShowEatButton(false);
}

void Mushroom::Eat() {
  if (eaten_) return;
  eaten_ = true;
  Controller::UpdateCurrency(kPoints);
  if (GameController* gc = run ? run->game.get() : nullptr)
    gc->UpdateData(kPoints, Constants::kEnemyNone, Constants::kExtraNone);
  if (SoundManager* s = run ? run->sounds.get() : nullptr) s->Play(Sound::kMushroom);
  if (auto* marker = GetComponent<MiniMapMarker>()) Destroy(marker);
  Destroy(&gameObject());
}

}  // namespace wk
