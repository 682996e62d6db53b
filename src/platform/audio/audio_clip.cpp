/*
 * Holds a clip's samples, either given at construction or rendered on first use. Both kinds share
 * one once_flag: it is spent at once for given samples, and by the first successful Prepare for
 * rendered ones.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wk {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), frames_(0), samples_(std::move(samples)) {
  // Must run before the modulo and division below, which would otherwise divide by a channel count
  // of zero.
  CheckHeader();
  if (samples_.size() % static_cast<size_t>(channels_) != 0) {
    throw std::invalid_argument("audio clip '" + name_ + "' does not hold a whole number of frames");
  }
  // Six stereo samples make 3 frames; five were refused above.
  frames_ = samples_.size() / static_cast<size_t>(channels_);
  if (!std::all_of(samples_.begin(), samples_.end(), [](float s) { return std::isfinite(s); })) {
    throw std::invalid_argument("audio clip '" + name_ + "' holds a sample that is not finite");
  }
  // Spends the flag, so Prepare never calls the empty render_ of this kind of clip.
  std::call_once(made_, [] {});
}

AudioClip::AudioClip(std::string name, int frequency, int channels, size_t frames, Renderer render)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), frames_(frames), render_(std::move(render)) {
  CheckHeader();
  if (!render_) throw std::invalid_argument("audio clip '" + name_ + "' has nothing to make its samples");
}

void AudioClip::CheckHeader() const {
  if (name_.empty()) throw std::invalid_argument("an audio clip needs a name");
  if (frequency_ <= 0) throw std::invalid_argument("audio clip '" + name_ + "' needs a frequency above 0");
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("audio clip '" + name_ + "' must be mono or stereo");
}

void AudioClip::Prepare() const {
  std::call_once(made_, [this] {
    samples_ = render_();
    CheckSamples();  // a throw leaves the clip unmade, to be made again when next asked
    // Frees whatever the renderer captured. It comes after the check because a retry still needs
    // render_.
    render_ = nullptr;
  });
}

// The frame count was promised before rendering: 100 stereo frames must yield exactly 200 finite
// values.
void AudioClip::CheckSamples() const {
  if (samples_.size() != frames_ * static_cast<size_t>(channels_) ||
      !std::all_of(samples_.begin(), samples_.end(), [](float s) { return std::isfinite(s); })) {
    throw std::logic_error("audio clip '" + name_ + "' was made with samples that do not fit it");
  }
}

}  // namespace wk
