#pragma once
// Tweens: creates tweens (see tween.h) in the engine of what they animate. Each animates from the
// value the target has when the tween starts to `to` over `duration` seconds; a target that is
// destroyed stops its tweens. A negative or non-finite duration throws std::invalid_argument.
//   Tweens::Fade(messageText, 0.0f, 0.01f).OnComplete([&] { ... });
//   Tweens::Field(book, book.speed, 0.0f, 4.0f);
//   Tweens::Scale(button.transform(), 1.1f, 0.25f).SetEase(Ease::kLinear).SetLoops(-1, LoopType::kYoyo);
//   Sequence s = Tweens::CreateSequence();
//   s.Append(Tweens::Fade(label, 0, 0.5f)).AppendCallback([&] { label.set_text(next); })
//    .AppendInterval(2.0f).Append(Tweens::Fade(label, 1, 0.5f));
#include <functional>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/color.h"
#include "platform/ui/tween.h"

namespace wk {

class CanvasGroup;
class Component;
class Engine;
class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;

class Tweens {
 public:
  // Alpha of a graphic's colour, or of a canvas group.
  static Tween Fade(Graphic& graphic, float to, float duration);
  static Tween Fade(CanvasGroup& group, float to, float duration);
  static Tween ColorTo(Graphic& graphic, Color to, float duration);
  static Tween FillAmount(Image& image, float to, float duration);
  // Local scale; the float form scales all three axes alike.
  static Tween Scale(Transform& transform, Vector3 to, float duration);
  static Tween Scale(Transform& transform, float to, float duration);
  static Tween Move(Transform& transform, Vector3 to, float duration);       // world position
  static Tween MoveLocal(Transform& transform, Vector3 to, float duration);  // local position
  static Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);   // anchored position

  // A float field of a component (`field` must be a member of `owner`): from the value it has
  // when the tween starts to `to`, stopped with the owner.
  //   item.speed = 20 * item.speed;
  //   Tweens::Field(item, item.speed, 0.0f, 4.0f);  // the eased spin-down of a picked-up item
  static Tween Field(Component& owner, float& field, float to, float duration);
  // A number from `from` to `to`, handed to onValue; in the current engine unless one is given.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
  static Tween Value(Engine& engine, float from, float to, float duration, std::function<void(float)> onValue);
  // Runs fn once after `delay` seconds (a zero-length tween with a delay).
  static Tween DelayedCall(float delay, std::function<void()> fn);
  static Tween DelayedCall(Engine& engine, float delay, std::function<void()> fn);
  static Sequence CreateSequence();
  static Sequence CreateSequence(Engine& engine);

  // In the current engine.
  static int Kill(const Object* target, bool complete = false);
  static void KillAll(bool complete = false);
};

}  // namespace wk
