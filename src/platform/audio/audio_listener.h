#pragma once
// AudioListener: the ears of the scene, usually on the main camera. One listener is heard: the
// one enabled most recently among those still active and enabled (so switching to a cut-scene
// camera with its own listener moves the ears there, and back when it goes). Without one,
// nothing is heard, though playback time still runs.
#include "platform/scene/component.h"

namespace wk {

class AudioListener : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wk
