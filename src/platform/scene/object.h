#pragma once
// Base of everything the engine owns (game objects, components), and Ref<T>: a handle that
// reads as empty once its target has been destroyed (at the end of the frame of its Destroy).
#include <memory>
#include <string>

namespace wk {

class Object;

namespace detail {
struct Lifeline {
  Object* target;
};
}  // namespace detail

class Object {
 public:
  Object() : lifeline_(std::make_shared<detail::Lifeline>(detail::Lifeline{this})) {}
  virtual ~Object() { lifeline_->target = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<detail::Lifeline>& lifeline() const { return lifeline_; }
  // True from the moment Destroy was called until the object is gone.
  bool IsDestroying() const { return destroying_; }

 protected:
  friend class Engine;
  friend class GameObject;
  bool destroying_ = false;

 private:
  std::shared_ptr<detail::Lifeline> lifeline_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <typename U>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  void Reset(T* target = nullptr) {
    if (target) {
      life_ = target->lifeline();
      ptr_ = target;
    } else {
      life_.reset();
      ptr_ = nullptr;
    }
  }

  T* get() const { return life_ && life_->target ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(const Ref& other) const { return get() == other.get(); }

 private:
  std::shared_ptr<detail::Lifeline> life_;
  T* ptr_ = nullptr;
};

}  // namespace wk
