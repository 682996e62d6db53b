#pragma once
// AudioMuteGroup: a group of sources (the music: the background source and the extra background
// sources) muted for reasons. Each user mutes under its own reason ("snow", "video ad") and
// unmutes only that reason; the group stays muted while any reason is held, so one ending never
// unmutes what another still wants silent. The group owns its sources' `mute` flag: a source
// added takes the group's state, and every change is written to every live source. Reasons are
// texts compared exactly; muting twice under one reason is one reason.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/events/event.h"
#include "platform/scene/object.h"

namespace wk {

class AudioMuteGroup {
 public:
  void Add(AudioSource& source);
  void Remove(const AudioSource& source);

  // Return whether the group's muted state changed.
  bool Mute(std::string_view reason);
  bool Unmute(std::string_view reason);
  // Drops every reason (a new run); raises onMutedChanged if that unmutes.
  void Clear();

  bool muted() const { return !reasons_.empty(); }
  bool IsMutedFor(std::string_view reason) const { return reasons_.find(reason) != reasons_.end(); }
  const std::set<std::string, std::less<>>& reasons() const { return reasons_; }

  Event<bool> onMutedChanged;  // the new state

 private:
  void ApplyToSources();

  std::vector<Ref<AudioSource>> sources_;
  std::set<std::string, std::less<>> reasons_;
};

}  // namespace wk
