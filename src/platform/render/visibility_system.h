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
//
// It keeps a record of every enabled renderer with its world bounds, and watches their
// transforms: a frame works bounds out again only for renderers that moved or whose mesh or
// components changed, and otherwise reads its own records alone.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/transform.h"

namespace wk {

class Behaviour;
class Engine;
class GameObject;
class Mesh;
class MeshRenderer;

class VisibilitySystem : public EngineSystem {
 public:
  // Takes in the renderers already enabled in `engine`.
  explicit VisibilitySystem(Engine& engine);
  ~VisibilitySystem() override;
  VisibilitySystem(const VisibilitySystem&) = delete;
  VisibilitySystem& operator=(const VisibilitySystem&) = delete;

  // Adds the system to `engine` unless it already has one.
  static VisibilitySystem& Install(Engine& engine);

  void OnLateFrame() override { Refresh(); }
  void Refresh();

 private:
  friend class MeshRenderer;
  struct Entry {
    MeshRenderer* renderer = nullptr;  // null once forgotten (taken out at the end of a pass)
    const Transform* transform = nullptr;
    Bounds bounds;
    const Mesh* mesh = nullptr;  // what bounds were worked out from
    uint64_t meshVersion = 0;
    bool live = true;          // enabled on an active object
    bool stale = true;         // bounds to work out again
    bool staleMesh = true;     // the mesh to look up again (the object's components changed)
    bool visible = false;      // as the renderer reads
    bool toldWhenOff = false;  // switched off on an active object: going invisible is told
  };
  struct TransformWatch final : TransformObserver {
    VisibilitySystem* system = nullptr;
    Transform* transform = nullptr;
    std::vector<MeshRenderer*> renderers;
    std::vector<size_t> entries;  // theirs, in the same order
    void OnTransformChanged(Transform&) override { MarkStale(false); }
    void OnHierarchyChanged(Transform&) override { MarkStale(false); }
    void OnObjectChanged(Transform&) override { MarkStale(true); }
    void MarkStale(bool mesh);
  };
  struct Change {
    GameObject* object;
    bool visible;
  };

  // From the renderer's OnEnable, OnDisable (told: its object stays active) and OnDestroy.
  void Watch(MeshRenderer& r);
  void Unwatch(MeshRenderer& r, bool told);
  void Forget(MeshRenderer& r);
  void StopWatching(MeshRenderer& r);
  void Compact();

  Engine& engine_;
  std::vector<Entry> entries_;  // in the order renderers were first enabled
  std::unordered_map<const Transform*, std::unique_ptr<TransformWatch>> watches_;
  bool forgotten_ = false;
  std::vector<Change> changes_;  // kept between frames so a pass allocates nothing
  std::vector<Behaviour*> targets_;
};

}  // namespace wk
