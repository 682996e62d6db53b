/*
 * Runs the overlay's fades as tweens held in one handle, so starting either fade stops the one in
 * progress. With the default interval a full FadeIn takes 0.5 s in, 1 s held and 0.5 s out.
 */
#include "widgets/fade_in_fade_out.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/tweens.h"

namespace wk {

Image* FadeInFadeOut::Overlay() {
  if (!overlay) overlay = Ref<Image>(GetComponent<Image>());
  return overlay.get();
}

void FadeInFadeOut::FadeIn() {
  Image* image = Overlay();
  if (!image) return;
  fade_.Kill();
  image->gameObject().SetActive(true);
  image->set_alpha(0.0f);
  Ref<FadeInFadeOut> self(this);
  fade_ = Tweens::Fade(*image, 1.0f, fadeInterval).SetEase(Ease::kLinear).OnComplete([self] {
    if (!self) return;
    // The fade-out starts before the event is raised, so listeners run with it already under way.
    self->FadeOut();
    self->OnFadeInComplete.Raise();
  });
}

void FadeInFadeOut::FadeOut() {
  Image* image = Overlay();
  if (!image) return;
  fade_.Kill();
  image->gameObject().SetActive(true);
  Ref<FadeInFadeOut> self(this);
  Ref<Image> shown(image);
  Sequence s = Tweens::CreateSequence();
  s.AppendInterval(kHoldSeconds)
      .Append(Tweens::Fade(*image, 0.0f, fadeInterval).SetEase(Ease::kLinear))
      .AppendCallback([self, shown] {
        // A listener may destroy this component, so the image is held by a reference of its own.
        if (self) self->OnFadeOutComplete.Raise();
        if (shown) shown->gameObject().SetActive(false);
      });
  fade_ = s;
}

}  // namespace wk
