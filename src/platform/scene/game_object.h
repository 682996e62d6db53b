#pragma once
// A named, tagged object in the scene with a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace wk {

class Behaviour;
class Engine;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  // Creates an object in the current engine (inactive parents make it inactive in the hierarchy).
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  Engine& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) raw->overrides_ = T::template CallbacksOf<T>();
    Attach(std::move(owned));
    return raw;
  }

  // The first component of type T (including derived types), skipping ones being destroyed.
  // Answers are kept until the object's components change, so asking every frame is cheap.
  template <typename T>
  T* GetComponent() const {
    const void* key = &detail::kTypeKey<T>;
    for (const Lookup& l : lookups_) {
      if (l.key == key) return static_cast<T*>(l.found);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if (c->IsDestroying()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    }
    lookups_.push_back({key, found});
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->IsDestroying()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth-first over this object and its descendants; inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().template GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The behaviours among them, in the same order (those being destroyed included).
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  // Those whose class has trigger callbacks, and those whose class has collision callbacks.
  const std::vector<Behaviour*>& triggerReceivers() const { return triggerReceivers_; }
  const std::vector<Behaviour*>& collisionReceivers() const { return collisionReceivers_; }
  // Changes whenever a component is added or starts being destroyed.
  uint64_t componentsVersion() const { return componentsVersion_; }
  // Tells whoever watches the transform that a component's data changed in a way that shapes
  // the object (a mesh filter given another mesh).
  void NotifyObjectChanged() { transform_.NotifyObjectChanged(); }

  // Calls the named operation on every behaviour of this object that has it.
  void SendMessage(std::string_view operation);

 private:
  friend class Engine;
  friend class Transform;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  void RefreshActive();
  // The set of components changed (one added, being destroyed or gone).
  void ComponentsChanged();

  struct Lookup {
    const void* key;
    Component* found;
  };

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;  // kept across scene loads
  bool finished_ = false;    // destroy callbacks delivered
  uint64_t serial_ = 0;       // creation order in the engine
  uint64_t componentsVersion_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> triggerReceivers_;
  std::vector<Behaviour*> collisionReceivers_;
  mutable std::vector<Lookup> lookups_;  // GetComponent's answers since the last change
};

template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace wk
