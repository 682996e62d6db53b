/*
 * Ends a routine: a nested one unlinks itself and resumes its parent directly, a root is marked
 * done.
 */
#include "platform/time/routine.h"

namespace wk {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  Handle parent = h.promise().parent;
  if (parent) {
    parent.promise().child = {};
    parent.promise().wait = WaitRequest{};
    return parent;
  }
  h.promise().done = true;
  return std::noop_coroutine();
}

}  // namespace wk
