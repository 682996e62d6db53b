#pragma once
// Behaviour: a component with per-frame callbacks, timed calls by name and routines.
//   Start       once, just before the first FixedUpdate/Update/LateUpdate it would receive,
//               never inside the code that created it;
//   timed calls (Invoke) run on scaled time, keep firing while the object is inactive or the
//               behaviour disabled, and are cancelled when the behaviour is destroyed;
//   routines    stop when the object is deactivated or the behaviour destroyed (not on disable).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/component.h"
#include "platform/scene/operation_table.h"
#include "platform/time/routine.h"

namespace wk {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  // Operations callable by name; classes with named operations override this with a static table.
  virtual const OperationTable& Operations() const;

  // Timed calls by name (scaled time). Throws std::logic_error for a name the table lacks.
  void Invoke(std::string_view name, float delay);
  void InvokeRepeating(std::string_view name, float delay, float repeatRate);
  // A timed call of an arbitrary function, still cancelled by its name.
  void InvokeCall(std::string_view name, float delay, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;
  // Calls a named operation now; returns false when the table lacks it.
  bool CallOperation(std::string_view name);
  // Calls a named operation with an argument: an entry taking that kind of argument (or any
  // argument) if there is one, else the plain entry of that name; false when neither exists.
  // With no argument (monostate) the plain entry comes first.
  bool CallOperation(std::string_view name, const OperationArg& arg);

  // Routines. Starting runs the routine up to its first wait. A routine cannot start while the
  // object is inactive (returns 0).
  RoutineId StartRoutine(Routine routine) { return StartRoutine("", std::move(routine)); }
  RoutineId StartRoutine(std::string_view name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Entry points the engine's systems use to deliver callbacks (skipped once destroying).
  enum class ContactPhase { kEnter, kStay, kExit };
  void DispatchCollision(ContactPhase phase, const Collision& c);
  void DispatchTrigger(ContactPhase phase, Collider& other);
  void DispatchVisibility(bool visible);
  void DispatchApplicationPause(bool paused);
  void DispatchApplicationQuit();

  // Whether this behaviour's class does anything in OnTriggerEnter, Stay or Exit. The physics
  // world works out a trigger overlap only where a behaviour it would reach does; the others get
  // nothing from it but time.
  bool handlesTriggers() const { return (overrides_ & kTriggerCallbacks) != 0; }

  // The callbacks a class overrides, as bits, known when AddComponent makes it: the frame loop
  // calls FixedUpdate, Update and LateUpdate only on behaviours whose class has them. An override
  // that only its own class may name is out of reach here, which itself shows it is there.
  enum : uint8_t {
    kFixedUpdateCallback = 1,
    kUpdateCallback = 2,
    kLateUpdateCallback = 4,
    kTriggerCallbacks = 8,
    kCollisionCallbacks = 16,
  };
  bool handlesCollisions() const { return (overrides_ & kCollisionCallbacks) != 0; }
  template <typename T>
  static constexpr uint8_t CallbacksOf() {
    using Plain = void (Behaviour::*)();
    using Trigger = void (Behaviour::*)(Collider&);
    using Contact = void (Behaviour::*)(const Collision&);
    uint8_t bits = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
      if (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) bits |= kFixedUpdateCallback;
    } else {
      bits |= kFixedUpdateCallback;
    }
    if constexpr (requires { &T::Update; }) {
      if (!std::is_same_v<decltype(&T::Update), Plain>) bits |= kUpdateCallback;
    } else {
      bits |= kUpdateCallback;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if (!std::is_same_v<decltype(&T::LateUpdate), Plain>) bits |= kLateUpdateCallback;
    } else {
      bits |= kLateUpdateCallback;
    }
    if constexpr (requires { &T::OnTriggerEnter; &T::OnTriggerStay; &T::OnTriggerExit; }) {
      if (!std::is_same_v<decltype(&T::OnTriggerEnter), Trigger> || !std::is_same_v<decltype(&T::OnTriggerStay), Trigger> ||
          !std::is_same_v<decltype(&T::OnTriggerExit), Trigger>) {
        bits |= kTriggerCallbacks;
      }
    } else {
      bits |= kTriggerCallbacks;
    }
    if constexpr (requires { &T::OnCollisionEnter; &T::OnCollisionStay; &T::OnCollisionExit; }) {
      if (!std::is_same_v<decltype(&T::OnCollisionEnter), Contact> || !std::is_same_v<decltype(&T::OnCollisionStay), Contact> ||
          !std::is_same_v<decltype(&T::OnCollisionExit), Contact>) {
        bits |= kCollisionCallbacks;
      }
    } else {
      bits |= kCollisionCallbacks;
    }
    return bits;
  }
  uint8_t overriddenCallbacks() const { return overrides_; }

 protected:
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

  // Physics callbacks reach disabled behaviours too (never destroyed ones).
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Visibility of a renderer on the same object against the main camera.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  // Application focus/pause and quit, raised by the host.
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class GameObject;
  bool started_ = false;
  uint8_t overrides_ = 0xff;  // CallbacksOf its class, set by AddComponent; all until then
};

}  // namespace wk
