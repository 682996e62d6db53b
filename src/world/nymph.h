#pragma once
// Nymph: a guide who hands over a gift when the creature touches her — here the free points of
// a surprise box: "<points> 要点 收集!", the points paid, her sounds, and she is gone.
#include "common/item_types.h"
#include "common/run_services.h"
#include "platform/scene/behaviour.h"

namespace wk {

class Nymph : public RunBehaviour {
 public:
  static constexpr int kNotificationCount = 20;

  PickUpType pickUpType = PickUpType::kPoints;
  int freePoints = 0;
  NymphState state = NymphState::kIdle;

  // Hands over the gift once (only while idle).
  void PickUp();

 protected:
  void OnCollisionEnter(const Collision& c) override;
};

}  // namespace wk
