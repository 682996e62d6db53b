/*
 * Combines the group settings that apply to an object by walking from it up to the root. The three
 * static queries compute their answer afresh on each call, so alpha and raycast changes need no
 * notification. Selectables are told to refresh when interactability may have changed.
 */
#include "platform/ui/canvas_group.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"

namespace wk {
namespace {

// Calls f on every live group from the object up, until a group that ignores its parents.
template <typename F>
void ForEachGroup(const GameObject& go, F&& f) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->enabled() || g->IsDestroying()) continue;
      f(*g);
      // The stop takes effect after the whole object is scanned, so other groups beside this one
      // still count.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::set_alpha(float a) {
  // NaN fails both comparisons below and would be stored as it is.
  if (std::isnan(a)) return;
  alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
}

void CanvasGroup::set_interactable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  RefreshSelectables();
}

void CanvasGroup::OnEnable() { RefreshSelectables(); }
void CanvasGroup::OnDisable() { RefreshSelectables(); }

void CanvasGroup::RefreshSelectables() {
  for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(true)) s->RefreshState();
}

float CanvasGroup::GroupAlpha(const GameObject& go) {
  float a = 1.0f;
  // Two nested groups at 0.5 give 0.25.
  ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha_; });
  return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& go) {
  bool allow = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { allow = allow && g.interactable_; });
  return allow;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& go) {
  bool block = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { block = block && g.blocksRaycasts_; });
  return block;
}

}  // namespace wk
