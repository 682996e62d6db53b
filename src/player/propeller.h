#pragma once
// Propeller: the lightning spell's visual. It flies along its caster's current facing at a fixed
// speed, following the creature as it turns, and is gone a short while after it was launched.
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class Propeller : public Behaviour {
 public:
  static constexpr float kSpeed = 25.0f;    // units per second
  static constexpr float kLifetime = 2.0f;  // seconds after Init

  Ref<GameObject> casterObject;  // the caster

  // Starts the flight from where the visual stands; it is destroyed kLifetime seconds later.
  void Init(Transform& caster);
  bool isFlying() const { return flying_; }

 protected:
  void Update() override;

 private:
  Vector3 lastForward_ = Vector3::forward();  // kept when the caster is gone
  bool flying_ = false;
};

}  // namespace wk
