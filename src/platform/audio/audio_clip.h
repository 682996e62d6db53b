#pragma once
// AudioClip: a sound as float PCM in -1 … 1, interleaved when stereo. An asset, registered in
// the resources by path ("Sounds/Call/Player-Call-Sound_1"); content synthesises them at
// start-up (clip_synthesis.h).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace wk {

class AudioClip {
 public:
  // Throws std::invalid_argument for an empty name, a frequency not above 0, a channel count
  // other than 1 or 2, a sample count that is not a whole number of frames, or a sample that is
  // not finite.
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

  static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels, std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, std::move(samples));
  }

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }  // sample rate, frames per second
  int channels() const { return channels_; }
  size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }  // samples per channel
  double lengthSeconds() const { return static_cast<double>(frameCount()) / frequency_; }
  float length() const { return static_cast<float>(lengthSeconds()); }
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  int frequency_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace wk
