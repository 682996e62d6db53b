/*
 * Moves a launched visual each frame; until Init has run, Update leaves it where it stands.
 */
#include "player/propeller.h"

#include "platform/scene/engine.h"
#include "platform/time/time_state.h"

namespace wk {

void Propeller::Init(Transform& caster) {
  casterObject = Ref<GameObject>(&caster.gameObject());
  lastForward_ = caster.forward();
  flying_ = true;
  Destroy(&gameObject(), kLifetime);
}

void Propeller::Update() {
  if (!flying_) return;
  // Once the caster is gone, the last facing read keeps steering the flight.
  if (casterObject) lastForward_ = casterObject->transform().forward();
  transform().SetPosition(transform().position() + lastForward_ * (kSpeed * Time::deltaTime()));
}

}  // namespace wk
