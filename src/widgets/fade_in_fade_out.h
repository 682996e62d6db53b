#pragma once
// FadeInFadeOut: the full-screen fade of the birth scene and the cut scenes. FadeIn switches the
// overlay on and fades it from clear to opaque; then it starts FadeOut and raises
// OnFadeInComplete. FadeOut switches the overlay on, waits a second, fades it back to clear, then
// raises OnFadeOutComplete and switches the overlay off. Both run on game time, linearly.
#include "platform/events/event.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/tween.h"

namespace wk {

class Image;

class FadeInFadeOut : public Behaviour {
 public:
  static constexpr float kHoldSeconds = 1.0f;

  float fadeInterval = 0.5f;
  Ref<Image> overlay;  // the image on this object when not set
  Event<> OnFadeInComplete;
  Event<> OnFadeOutComplete;

  void FadeIn();
  void FadeOut();

 protected:
  void OnDestroy() override { fade_.Kill(); }

 private:
  Image* Overlay();
  Tween fade_;
};

}  // namespace wk
