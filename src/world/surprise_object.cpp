/*
 * A box goes through three steps: Init gives it a content and activates it, StandOnTerrain puts it
 * on the ground, and Collect opens it when the player enters its trigger. Open then switches on
 * the content's type, either calling the HUD or creating a nymph or enemy at the box's place, and
 * announces the result.
 */
#include "world/surprise_object.h"

#include <string>

#include "camera_audio/sound_manager.h"
#include "enemies/enemy.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_controller.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mini_map_marker.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/engine.h"
#include "world/nymph.h"

namespace wk {

void SurpriseObject::Init(const SurpriseData& content) {
  // Set before activation, because OnEnable places the box only when it has a content.
  data = content;
  gameObject().SetActive(true);
  // Covers a box that was already active, for which SetActive brings no new OnEnable.
  if (isActiveAndEnabled()) StandOnTerrain();
}

void SurpriseObject::OnEnable() {
  if (data) StandOnTerrain();
}

void SurpriseObject::StandOnTerrain() {
  if (!GetComponent<MiniMapMarker>()) gameObject().AddComponent<MiniMapMarker>()->shape = MarkerShape::kDiamond;
  RaycastHit hit;
  if (!Physics::Raycast(transform().position(), Vector3::down(), hit) || !hit.collider) return;
  // Only the first hit counts: if something else lies between box and terrain, the box stays where
  // it is.
  if (!hit.collider->gameObject().CompareTag("Terrain")) return;
  const BoxCollider* box = GetComponent<BoxCollider>();
  // A collider 2 high at scale 1.5 gives 2 * 0.5 * 1.5 = 1.5, the lift that makes a collider
  // centred on the object rest on the ground.
  const float half = box ? box->size().y * 0.5f * transform().lossyScale().y : 0.0f;
  transform().SetPosition(hit.point + Vector3::up() * half);
}

void SurpriseObject::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player")) Collect();
}

void SurpriseObject::Collect() {
  // A touch before Init leaves isCollected false, so the box can still be opened once it has a
  // content.
  if (isCollected || !data) return;
  isCollected = true;
  if (auto* marker = GetComponent<MiniMapMarker>()) Destroy(marker);
  if (auto* fx = gameObject().GetComponentInChildren<ParticleEffect>(true)) Destroy(fx);
  if (SoundManager* s = run ? run->sounds.get() : nullptr) s->Play(Sound::kTouchQuestionMark);
  if (auto* box = GetComponent<BoxCollider>()) box->set_enabled(false);
  Open();
}

GameObject* SurpriseObject::CreateAtBox(const std::string& path) {
  const Template* t = engine().resources().FindTemplate(path);
  if (!t) return nullptr;
  GameObject* go = InstantiateInRun(run, *t, transform().position(), t->rotation, transform().parent());
  // Set again after creation, so the new object ends at the box's position however the parent
  // affected it.
  if (go) go->transform().SetPosition(transform().position());
  return go;
}

void SurpriseObject::Open() {
  GameController* gc = run ? run->game.get() : nullptr;
  UIController* hud = run ? run->hud.get() : nullptr;
  std::string text;
  switch (data->type) {
    case SurpriseItemType::kFillHunger:
      if (hud) hud->RefillHunger();
      text = "饥饿又来了！";
      break;
    case SurpriseItemType::kDepleteHunger:
      if (hud) hud->DepleteHunger();
      text = "饥饿耗尽了！";
      break;
    case SurpriseItemType::kFreePoints:
      // The points are not paid here: the nymph carries the amount and pays it when touched.
      if (GameObject* go = CreateAtBox(data->nymph)) {
        if (auto* nymph = go->GetComponent<Nymph>()) {
          nymph->pickUpType = PickUpType::kPoints;
          nymph->freePoints = data->val;
        }
      }
      text = "你有 " + std::to_string(data->val) + " 免费积分";
      break;
    case SurpriseItemType::kEnemyGiant:
      // An empty list has no valid index to draw. With three paths the draw has to give 0, 1 or 2,
      // so it relies on the upper bound being left out.
      if (!data->enemies.empty()) {
        const auto& path = data->enemies[static_cast<size_t>(Random::Range(0, static_cast<int>(data->enemies.size())))];
        if (GameObject* go = CreateAtBox(path)) {
          if (auto* e = go->GetComponent<Enemy>()) {
            // It sets itself up at its start, as a hand-placed enemy that may be fought.
            e->isColliderTriggerEnemy = true;
            e->canColliderTriggerEnemyBeAttacked = true;
          }
        }
      }
      text = "巨大的攻击！";
      break;
    case SurpriseItemType::kMagicFireball:
      if (hud) hud->PurchaseFireball();
      text = "你有免费的火球！";
      break;
    case SurpriseItemType::kMagicIceball:
      if (hud) hud->PurchaseIceBall();
      text = "你有免费的冰球！";
      break;
    case SurpriseItemType::kMagicInvincibility:
      if (hud) hud->PurchaseInvincibility();
      text = "你有免费的无敌！";
      break;
    case SurpriseItemType::kMagicThunderbolt:
      if (hud) hud->PurchaseLightening();
      text = "你有免费的霹雳！";
      break;
  }
  if (gc) gc->ShowAchNotification(text, kNotificationCount);
}

}  // namespace wk
