#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wk {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
  if (name_.empty()) throw std::invalid_argument("an audio clip needs a name");
  if (frequency_ <= 0) throw std::invalid_argument("audio clip '" + name_ + "' needs a frequency above 0");
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("audio clip '" + name_ + "' must be mono or stereo");
  if (samples_.size() % static_cast<size_t>(channels_) != 0) {
    throw std::invalid_argument("audio clip '" + name_ + "' does not hold a whole number of frames");
  }
  if (!std::all_of(samples_.begin(), samples_.end(), [](float s) { return std::isfinite(s); })) {
    throw std::invalid_argument("audio clip '" + name_ + "' holds a sample that is not finite");
  }
}

}  // namespace wk
