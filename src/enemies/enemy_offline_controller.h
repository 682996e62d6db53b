#pragma once
// EnemyOfflineController: in the offline game, connects an Enemy's events to its action layer one
// to one (provocations are always passed on as forced) and installs the damage hook.
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/behaviour.h"

namespace wk {

class Enemy;
class EnemyActions;

class EnemyOfflineController : public Behaviour {
 public:
  // Connects to the Enemy and EnemyActions on the same object; safe to repeat.
  void Connect();
  void Disconnect();
  bool isConnected() const { return connected_; }

 protected:
  void Awake() override { Connect(); }
  void OnDestroy() override { Disconnect(); }

 private:
  Ref<Enemy> enemy_;
  Ref<EnemyActions> actions_;
  std::vector<EventToken> tokens_;
  bool connected_ = false;
};

}  // namespace wk
