#pragma once
// EnemyRenderer: sits on the object of an enemy's first renderer and tells the enemy when that
// renderer becomes visible or invisible to the main camera, so an unseen enemy freezes.
#include "platform/scene/behaviour.h"

namespace wk {

class Enemy;

class EnemyRenderer : public Behaviour {
 public:
  Ref<Enemy> enemy;

 protected:
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace wk
