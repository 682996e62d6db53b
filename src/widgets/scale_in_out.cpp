/*
 * Each activation starts an endless linear scale tween from the small size, replacing a pulse
 * still held.
 */
#include "widgets/scale_in_out.h"

#include "platform/scene/game_object.h"
#include "platform/ui/tweens.h"

namespace wk {

void ScaleInOut::OnEnable() {
  pulse_.Kill();
  transform().SetLocalScale(Vector3::one() * kSmall);
  pulse_ = Tweens::Scale(transform(), kLarge, kHalfPeriod).SetEase(Ease::kLinear).SetLoops(-1, LoopType::kYoyo);
}

}  // namespace wk
