/*
 * Spawns the lightning visual from its template and starts its Propeller.
 */
#include "player/effects_handler.h"

#include "platform/scene/engine.h"
#include "player/hx_player.h"
#include "player/propeller.h"

namespace wk {

Propeller* EffectsHandler::ShowThunderEffect(HxPlayer& player) {
  if (!thunderEffect.build) return nullptr;
  const Transform& from = player.faceTransform ? player.faceTransform->transform() : player.transform();
  GameObject* visual = engine().Instantiate(thunderEffect, from.position(), Quaternion::identity());
  visual->transform().SetLocalScale(Vector3::one());
  Propeller* propeller = visual->GetComponent<Propeller>();
  if (!propeller) propeller = visual->AddComponent<Propeller>();
  // The root is passed even when the face gave the spawn position, so the flight does not depend
  // on how the head is turned.
  propeller->Init(player.transform());
  return propeller;
}

}  // namespace wk
