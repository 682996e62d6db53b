/*
 * Holds the registered animators and legacy players as Refs and updates them once per late frame,
 * animators first. Each pass walks a copy of its list, so events sent on the way may register or
 * remove players without disturbing the walk. Every entry is checked again just before its update,
 * so a player disabled or destroyed halfway through is skipped.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

template <typename T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  if (std::find(list.begin(), list.end(), Ref<T>(&item)) == list.end()) list.push_back(Ref<T>(&item));
}

template <typename T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
  // Entries whose Ref has become null are swept out in the same go.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.get() == &item; }), list.end());
}

}  // namespace

AnimationSystem& AnimationSystem::Ensure(Engine& engine) {
  if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
  return engine.AddSystem<AnimationSystem>(engine);
}

void AnimationSystem::Add(Animator& animator) { AddOnce(animators_, animator); }
void AnimationSystem::Remove(Animator& animator) { RemoveItem(animators_, animator); }
void AnimationSystem::Add(Animation& animation) { AddOnce(animations_, animation); }
void AnimationSystem::Remove(Animation& animation) { RemoveItem(animations_, animation); }

void AnimationSystem::OnLateFrame() {
  const TimeState& t = engine_.time();
  // Snapshots: events may enable, disable or destroy players while we go.
  animatorPass_.assign(animators_.begin(), animators_.end());
  for (const Ref<Animator>& ref : animatorPass_) {
    Animator* a = ref.get();
    if (!a || !a->isActiveAndEnabled() || a->IsDestroying()) continue;
    // The animator still multiplies this step by its own speed.
    a->Update(a->updateMode == AnimatorUpdateMode::kUnscaledTime ? t.unscaledDeltaTime : t.frameDeltaTime);
  }
  // Drops the Refs but keeps the vector's capacity for the next frame.
  animatorPass_.clear();
  animationPass_.assign(animations_.begin(), animations_.end());
  for (const Ref<Animation>& ref : animationPass_) {
    Animation* a = ref.get();
    if (!a || !a->isActiveAndEnabled() || a->IsDestroying()) continue;
    a->Update(t.frameDeltaTime);
  }
  animationPass_.clear();
}

}  // namespace wk
