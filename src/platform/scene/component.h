#pragma once
// Component: anything attached to a game object. Lifecycle contract (driven by the Engine):
//   Awake      once, when the object is first active in the hierarchy (even if disabled);
//              components created while a build batch is open wait for the batch to close;
//   OnEnable   each time the component becomes enabled while its object is active;
//   OnDisable  each time that stops (disabled, deactivated, or before OnDestroy);
//   OnDestroy  once, at the end of the frame of Destroy, if Awake ran.
#include <string>
#include <string_view>

#include "platform/scene/object.h"

namespace wk {

class Engine;
class GameObject;
class Transform;

namespace detail {
// One address per type: keys the engine's per-type lists and the objects' lookup caches.
template <typename T>
inline constexpr char kTypeKey = 0;
}  // namespace detail

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const { return tag() == t; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  // Awake done, enabled, and the object active in the hierarchy: the component receives callbacks.
  bool isActiveAndEnabled() const { return live_; }

  template <typename T>
  T* GetComponent() const;

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;        // Awake has run
  bool awaitingBatch_ = false;  // created inside an open build batch
  bool live_ = false;         // OnEnable delivered and not yet undone
  bool destroyCalled_ = false;  // OnDestroy delivered
  bool isBehaviour_ = false;    // a Behaviour (known once attached)
};

}  // namespace wk
