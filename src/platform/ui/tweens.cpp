/*
 * Builds each animation from closures that TweenSystem runs: for a targeted tween, one reads the
 * start value and the other writes a mix of start and end at the eased progress. Make ties the two
 * together with a shared start value. The closures hold plain references, so the object passed as
 * target has to be the one whose destruction marks the end of what they touch; Render tests it
 * before running them. Value and DelayedCall have no target, so a Kill by target does not find
 * them.
 */
#include "platform/ui/tweens.h"

#include <cmath>
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tween_system.h"

namespace wk {
namespace {

// std::lerp lands exactly on `b` at 1 and on `a` at 0, so a finished tween leaves the exact end value.
float Mix(float a, float b, float t) { return std::lerp(a, b, t); }
Vector2 Mix(Vector2 a, Vector2 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
Vector3 Mix(Vector3 a, Vector3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
Color Mix(Color a, Color b, float t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)}; }

// A tween of one value read by `get` and written by `set`, both touching only `target`.
template <typename T, typename Get, typename Set>
Tween Make(Engine& engine, Object* target, float duration, T to, Get get, Set set) {
  // Shared because capture and apply are separate function objects and the second needs what the
  // first stored. Capture runs once, at the first render past the delay, so later loops reuse the
  // same start. If alpha is 0.8 then and the end is 0, an eased progress of 0.5 writes 0.4.
  auto from = std::make_shared<T>();
  return TweenSystem::Of(engine).AddTweener(
      duration, target, [from, get] { *from = get(); }, [from, to, set](float e) { set(Mix(*from, to, e)); });
}

}  // namespace

Tween Tweens::Fade(Graphic& g, float to, float duration) {
  return Make(g.engine(), &g, duration, to, [&g] { return g.alpha(); }, [&g](float a) { g.set_alpha(a); });
}

Tween Tweens::Fade(CanvasGroup& group, float to, float duration) {
  return Make(group.engine(), &group, duration, to, [&group] { return group.alpha(); },
              [&group](float a) { group.set_alpha(a); });
}

Tween Tweens::ColorTo(Graphic& g, Color to, float duration) {
  return Make(g.engine(), &g, duration, to, [&g] { return g.color(); }, [&g](Color c) { g.set_color(c); });
}

Tween Tweens::FillAmount(Image& image, float to, float duration) {
  return Make(image.engine(), &image, duration, to, [&image] { return image.fillAmount(); },
              [&image](float v) { image.set_fillAmount(v); });
}

Tween Tweens::Scale(Transform& t, Vector3 to, float duration) {
  // The tween is aimed at the game object, not the transform, so a Kill must name the game object
  // to stop it. Move and MoveLocal do the same.
  GameObject& go = t.gameObject();
  return Make(go.engine(), &go, duration, to, [&t] { return t.localScale(); },
              [&t](Vector3 s) { t.SetLocalScale(s); });
}

Tween Tweens::Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tweens::Move(Transform& t, Vector3 to, float duration) {
  GameObject& go = t.gameObject();
  return Make(go.engine(), &go, duration, to, [&t] { return t.position(); }, [&t](Vector3 p) { t.SetPosition(p); });
}

Tween Tweens::MoveLocal(Transform& t, Vector3 to, float duration) {
  GameObject& go = t.gameObject();
  return Make(go.engine(), &go, duration, to, [&t] { return t.localPosition(); },
              [&t](Vector3 p) { t.SetLocalPosition(p); });
}

Tween Tweens::AnchorPos(RectTransform& rt, Vector2 to, float duration) {
  return Make(rt.engine(), &rt, duration, to, [&rt] { return rt.anchoredPosition(); },
              [&rt](Vector2 p) { rt.set_anchoredPosition(p); });
}

Tween Tweens::Field(Component& owner, float& field, float to, float duration) {
  // The closures keep the address of the float, and the owner is the one object whose destruction
  // stops them from using it.
  return Make(owner.engine(), &owner, duration, to, [&field] { return field; }, [&field](float v) { field = v; });
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return Value(Engine::Current(), from, to, duration, std::move(onValue));
}

Tween Tweens::Value(Engine& engine, float from, float to, float duration, std::function<void(float)> onValue) {
  // No capture is needed because the start is given. Anything onValue refers to must outlive the
  // tween, as there is no target to stop it.
  return TweenSystem::Of(engine).AddTweener(duration, nullptr, nullptr, [from, to, fn = std::move(onValue)](float e) {
    if (fn) fn(Mix(from, to, e));
  });
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn) {
  return DelayedCall(Engine::Current(), delay, std::move(fn));
}

Tween Tweens::DelayedCall(Engine& engine, float delay, std::function<void()> fn) {
  // With a duration of 0 the span equals the delay, so a delay of 2 s starts and completes in the
  // same Render at 2 s. Even a delay of 0 waits for the next Advance with a positive time step; fn
  // does not run inside this call.
  Tween t = TweenSystem::Of(engine).AddTweener(0.0f, nullptr, nullptr, nullptr);
  t.SetDelay(delay).OnComplete(std::move(fn));
  return t;
}

Sequence Tweens::CreateSequence() { return CreateSequence(Engine::Current()); }
Sequence Tweens::CreateSequence(Engine& engine) { return TweenSystem::Of(engine).AddSequence(); }

int Tweens::Kill(const Object* target, bool complete) { return TweenSystem::Of(Engine::Current()).Kill(target, complete); }
void Tweens::KillAll(bool complete) { TweenSystem::Of(Engine::Current()).KillAll(complete); }

}  // namespace wk
