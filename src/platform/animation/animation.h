#pragma once
// Animation: legacy clip playback for simple world objects (a chest lid, a spinning pickup).
// Clips are added by name; Play(name) starts one from its beginning and stops the others.
// It advances on scaled frame time at the same point of the frame as animators (see
// animator.h), and sends its clips' events the same way. With `playAutomatically`, the default
// clip starts when the component is enabled.
//
//   auto* anim = chest->AddComponent<Animation>();
//   anim->AddClip(engine.resources().Load<AnimationClip>("Clips/ChestOpen"));
//   anim->Play("ChestOpen");
//   if (!anim->IsPlaying("ChestOpen")) ...
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/scene/component.h"

namespace wk {

// The playback of one clip inside an Animation.
struct AnimationState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  WrapMode wrapMode = WrapMode::kOnce;  // resolved: never kDefault
  float time = 0.0f;                    // seconds since it started (counts on while looping)
  float speed = 1.0f;
  bool enabled = false;                 // playing
  bool fresh = true;                    // started and not yet advanced (an event at 0 fires)

  float length() const { return clip->length(); }
  float normalizedTime() const { return time / clip->length(); }
};

class Animation : public Component {
 public:
  std::shared_ptr<const AnimationClip> clip;  // the default clip (added on enable if missing)
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::kDefault;     // overrides the clips' own modes unless kDefault

  // Adds (or replaces) a clip under `name` (default: the clip's own name). A null clip is ignored.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = "");
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  bool Play();                       // the default clip; false without one
  bool Play(std::string_view name);  // false when there is no such clip
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  AnimationState* GetState(std::string_view name);  // nullptr when absent
  const AnimationState* GetState(std::string_view name) const;

  // Advances playing clips by `deltaTime` × their speed (the AnimationSystem calls it).
  void Update(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  WrapMode Resolve(const AnimationClip& c) const;
  void Advance(AnimationState& s, double step, std::vector<const AnimationEvent*>& out);

  std::vector<AnimationState> states_;  // GetState pointers last until clips are added or removed
};

}  // namespace wk
