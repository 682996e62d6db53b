/*
 * Ties a behaviour to the engine's timed calls and routines, and passes engine events on to its
 * handlers. Operation names are looked up in the table from Operations(), either when a call is
 * scheduled or at once by CallOperation. Scheduling, starting and dispatching do nothing once the
 * behaviour is being destroyed, while cancelling and querying go straight to the engine.
 */
#include "platform/scene/behaviour.h"

#include <stdexcept>

#include "platform/scene/engine.h"

namespace wk {

const OperationTable& Behaviour::Operations() const {
  // Returned by reference, so it has to outlive the call; one static table serves all callers.
  static const OperationTable empty;
  return empty;
}

namespace {
// Looks the name up when scheduling, so an unknown one throws to the caller and not later when the
// call is due. The closure keeps a reference to the behaviour and a pointer into its table, so
// both must last as long as the scheduled call.
std::function<void()> Resolve(Behaviour& b, std::string_view name) {
  const OperationTable::Call* call = b.Operations().Find(name);
  if (!call) throw std::logic_error("no operation named '" + std::string(name) + "' to call on " + b.name());
  return [&b, call] { (*call)(b); };
}
}  // namespace

void Behaviour::Invoke(std::string_view name, float delay) {
  if (IsDestroying()) return;
  // The due time is absolute: delay 2 at engine time 10 means 12. The final 0.0 stands where
  // InvokeRepeating passes its rate.
  engine().timedCalls().Schedule(this, name, Resolve(*this, name), engine().time().time + delay, 0.0);
}

void Behaviour::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
  // Checked before IsDestroying, so a bad rate throws even on a behaviour being destroyed.
  if (repeatRate <= 0.0f) throw std::invalid_argument("InvokeRepeating needs a repeat rate above 0");
  if (IsDestroying()) return;
  engine().timedCalls().Schedule(this, name, Resolve(*this, name), engine().time().time + delay, repeatRate);
}

// Takes the function itself, so the name needs no table entry; it serves CancelInvoke and
// IsInvoking.
void Behaviour::InvokeCall(std::string_view name, float delay, std::function<void()> fn) {
  if (IsDestroying()) return;
  engine().timedCalls().Schedule(this, name, std::move(fn), engine().time().time + delay, 0.0);
}

void Behaviour::CancelInvoke(std::string_view name) { engine().timedCalls().Cancel(this, name); }
void Behaviour::CancelInvoke() { engine().timedCalls().CancelAll(this); }
bool Behaviour::IsInvoking(std::string_view name) const { return engine().timedCalls().IsScheduled(this, name); }
bool Behaviour::IsInvoking() const { return engine().timedCalls().IsScheduled(this); }

// True means an entry was found and run; an unknown name is reported as false, where Invoke
// throws.
bool Behaviour::CallOperation(std::string_view name) {
  if (IsDestroying()) return false;
  const OperationTable::Call* call = Operations().Find(name);
  if (!call) return false;
  (*call)(*this);
  return true;
}

bool Behaviour::CallOperation(std::string_view name, const OperationArg& arg) {
  if (IsDestroying()) return false;
  // Without an argument the plain entry is the better match.
  if (std::holds_alternative<std::monostate>(arg) && CallOperation(name)) return true;
  // An entry that accepts this argument wins; failing that, the plain entry below runs and the
  // argument is dropped.
  if (const OperationTable::ArgCall* call = Operations().FindWithArg(name, arg)) {
    (*call)(*this, arg);
    return true;
  }
  return CallOperation(name);
}

RoutineId Behaviour::StartRoutine(std::string_view name, Routine routine) {
  // 0 tells the caller that nothing was started. Unlike the Invoke methods, routines also need an
  // active object.
  if (IsDestroying() || !gameObject().activeInHierarchy()) return 0;
  return engine().routines().Start(this, name, std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) { engine().routines().Stop(this, name); }
void Behaviour::StopRoutine(RoutineId id) { engine().routines().Stop(id); }
void Behaviour::StopAllRoutines() { engine().routines().StopAll(this); }
bool Behaviour::IsRoutineRunning(std::string_view name) const { return engine().routines().IsRunning(this, name); }

void Behaviour::DispatchCollision(ContactPhase phase, const Collision& c) {
  if (IsDestroying()) return;
  switch (phase) {
    case ContactPhase::kEnter: OnCollisionEnter(c); break;
    case ContactPhase::kStay: OnCollisionStay(c); break;
    case ContactPhase::kExit: OnCollisionExit(c); break;
  }
}

void Behaviour::DispatchTrigger(ContactPhase phase, Collider& other) {
  if (IsDestroying()) return;
  switch (phase) {
    case ContactPhase::kEnter: OnTriggerEnter(other); break;
    case ContactPhase::kStay: OnTriggerStay(other); break;
    case ContactPhase::kExit: OnTriggerExit(other); break;
  }
}

void Behaviour::DispatchVisibility(bool visible) {
  if (IsDestroying()) return;
  if (visible) {
    OnBecameVisible();
  } else {
    OnBecameInvisible();
  }
}

void Behaviour::DispatchApplicationPause(bool paused) {
  if (!IsDestroying()) OnApplicationPause(paused);
}

void Behaviour::DispatchApplicationQuit() {
  if (!IsDestroying()) OnApplicationQuit();
}

}  // namespace wk
