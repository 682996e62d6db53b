#pragma once
// AudioClip: a sound as float PCM in -1 … 1, interleaved when stereo. An asset, registered in
// the resources by path ("Sounds/Call/Player-Call-Sound_1"). Content synthesises its clips
// (clip_synthesis.h) lazily: such a clip knows its length at once and makes its samples the
// first time they are needed, on whichever thread asks (others asking meanwhile wait), so a run
// that never sounds a clip never pays for it.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wk {

class AudioClip {
 public:
  // Makes the samples of a lazy clip: frames × channels finite values.
  using Renderer = std::function<std::vector<float>()>;

  // Throws std::invalid_argument for an empty name, a frequency not above 0, a channel count
  // other than 1 or 2, a sample count that is not a whole number of frames, or a sample that is
  // not finite.
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
  // A clip of `frames` frames whose samples `render` makes when first needed. Throws as above
  // for the name, frequency and channels; samples that do not match throw std::logic_error
  // where they are first read.
  AudioClip(std::string name, int frequency, int channels, size_t frames, Renderer render);

  static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels, std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, std::move(samples));
  }
  static std::shared_ptr<AudioClip> CreateLazy(std::string name, int frequency, int channels, size_t frames,
                                               Renderer render) {
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, frames, std::move(render));
  }

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }  // sample rate, frames per second
  int channels() const { return channels_; }
  size_t frameCount() const { return frames_; }  // samples per channel
  double lengthSeconds() const { return static_cast<double>(frameCount()) / frequency_; }
  float length() const { return static_cast<float>(lengthSeconds()); }
  const std::vector<float>& samples() const {
    Prepare();
    return samples_;
  }
  // Makes the samples now if they are not made yet (a device asks before its own thread reads).
  void Prepare() const;

 private:
  void CheckHeader() const;
  void CheckSamples() const;

  std::string name_;
  int frequency_;
  int channels_;
  size_t frames_;
  mutable Renderer render_;  // until it has run
  mutable std::once_flag made_;
  mutable std::vector<float> samples_;
};

}  // namespace wk
