#pragma once
// Mushroom: a special mushroom worth points. While the creature stays in its trigger it is
// offered to it; leaving abandons the offer. Eating pays 1000 points and removes it.
#include "common/run_services.h"
#include "platform/scene/behaviour.h"

namespace wk {

class Mushroom : public RunBehaviour {
 public:
  static constexpr int kPoints = 1000;

  void Eat();
  bool isEaten() const { return eaten_; }

 protected:
  void OnTriggerEnter(Collider& other) override { Offer(other); }
  void OnTriggerStay(Collider& other) override { Offer(other); }
  void OnTriggerExit(Collider& other) override;

 private:
  void Offer(Collider& other);
  bool eaten_ = false;
};

}  // namespace wk
