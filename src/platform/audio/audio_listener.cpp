/*
 * Enabling registers the listener, creating the AudioSystem if there is none; disabling only looks
 * the system up.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/scene/engine.h"

namespace wk {

void AudioListener::OnEnable() { AudioSystem::Ensure(engine()).Add(*this); }

void AudioListener::OnDisable() {
  if (auto* system = engine().GetSystem<AudioSystem>()) system->Remove(*this);
}

}  // namespace wk
