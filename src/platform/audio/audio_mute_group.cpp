/*
 * Keeps a set of reasons and rewrites the sources' mute flags only when that set turns from empty
 * to non-empty or back. Sources are written before onMutedChanged is raised, so its listeners
 * already find them in the new state.
 */
#include "platform/audio/audio_mute_group.h"

#include <algorithm>

namespace wk {

void AudioMuteGroup::Add(AudioSource& source) {
  if (std::none_of(sources_.begin(), sources_.end(), [&](const Ref<AudioSource>& s) { return s == &source; })) {
    sources_.emplace_back(&source);
  }
  source.mute = muted();
}

void AudioMuteGroup::Remove(const AudioSource& source) {
  // References that no longer resolve are swept out too; the removed source keeps the mute flag it
  // had.
  sources_.erase(
      std::remove_if(sources_.begin(), sources_.end(), [&](const Ref<AudioSource>& s) { return !s || s == &source; }),
      sources_.end());
}

bool AudioMuteGroup::Mute(std::string_view reason) {
  // Taken before the insert, since a second reason must not raise the event again.
  const bool was = muted();
  reasons_.emplace(reason);
  if (was) return false;
  ApplyToSources();
  onMutedChanged.Raise(true);
  return true;
}

bool AudioMuteGroup::Unmute(std::string_view reason) {
  auto it = reasons_.find(reason);
  if (it == reasons_.end()) return false;
  reasons_.erase(it);
  if (muted()) return false;
  ApplyToSources();
  onMutedChanged.Raise(false);
  return true;
}

void AudioMuteGroup::Clear() {
  if (!muted()) return;
  reasons_.clear();
  ApplyToSources();
  onMutedChanged.Raise(false);
}

void AudioMuteGroup::ApplyToSources() {
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& s) { return !s; }),
                 sources_.end());
  for (const Ref<AudioSource>& s : sources_) s->mute = muted();
}

}  // namespace wk
