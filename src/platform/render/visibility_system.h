#pragma once
// Decides every frame, after LateUpdate, which renderers the main camera sees, headless and
// windowed alike (the aspect comes from Screen). Rules, checked in this order:
//   - a renderer being destroyed is skipped and tells nobody;
//   - a renderer on an inactive object is invisible, and its object is told nothing;
//   - a disabled renderer is invisible;
//   - with no main camera nothing is visible;
//   - otherwise a renderer is visible when its world bounds meet the main camera's frustum.
// A change of a renderer's state raises OnBecameVisible / OnBecameInvisible on the behaviours
// of its object, after every renderer has been decided, so callbacks see a settled frame.
#include <vector>

#include "platform/scene/engine_system.h"

namespace wk {

class Behaviour;
class Engine;
class GameObject;

class VisibilitySystem : public EngineSystem {
 public:
  explicit VisibilitySystem(Engine& engine) : engine_(engine) {}

  // Adds the system to `engine` unless it already has one.
  static VisibilitySystem& Install(Engine& engine);

  void OnLateFrame() override { Refresh(); }
  void Refresh();

 private:
  struct Change {
    GameObject* object;
    bool visible;
  };
  Engine& engine_;
  std::vector<Change> changes_;  // kept between frames so a pass allocates nothing
  std::vector<Behaviour*> targets_;
};

}  // namespace wk
