/*
 * Keeps an object's component lists and its effective active state in step with the engine and the
 * hierarchy. SetActive and Transform::SetParent both end in RefreshActive, which carries a change
 * down the tree. Component and layer changes go out through the transform to its observers.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"

namespace wk {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateGameObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    c.isBehaviour_ = true;
    behaviours_.push_back(b);
    if (b->handlesTriggers()) triggerReceivers_.push_back(b);
    if (b->handlesCollisions()) collisionReceivers_.push_back(b);
  }
  components_.push_back(std::move(component));
  ComponentsChanged();
  engine_.OnAttached(c);
}

void GameObject::set_layer(int l) {
  if (l == layer_) return;
  layer_ = l;
  transform_.NotifyObjectChanged();
}

void GameObject::ComponentsChanged() {
  ++componentsVersion_;
  // Null answers are cached too, so without this a type looked up before it was added would stay
  // missing.
  lookups_.clear();
  transform_.NotifyObjectChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::OnParentChanged() { RefreshActive(); }

void GameObject::RefreshActive() {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // Switching on a child of an inactive parent stops here: activeSelf_ is true, the effective
  // state stays false, and nothing below can change either.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  engine_.OnActiveChanged(*this, now);
  // Children follow; copy because callbacks may reparent.
  std::vector<Transform*> kids = transform_.children();
  for (Transform* child : kids) child->gameObject().RefreshActive();
}

void GameObject::SendMessage(std::string_view operation) {
  // Iterates a copy, since an operation may add components and so reallocate behaviours_.
  std::vector<Behaviour*> targets = behaviours_;
  for (Behaviour* b : targets) b->CallOperation(operation);
}

}  // namespace wk
