#include "desktop/audio/sdl_audio_device.h"

#include <SDL.h>

namespace wk {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error, int sampleRate, int bufferFrames) {
  if (sampleRate <= 0 || bufferFrames <= 0 || bufferFrames > 65535) {
    if (error) *error = "the sample rate and buffer size must be above 0 (buffer at most 65535 frames)";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // From here the object's destructor quits the subsystem again.
  auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(sampleRate));
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // Only the rate and buffer size may differ: the mixer writes stereo float.
  device->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device->device_ == 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // The device opens paused, so the callback cannot be running yet.
  if (have.freq != sampleRate) device->mixer_ = AudioMixer(have.freq);
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::SdlAudioDevice(int sampleRate) : mixer_(sampleRate) {}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a running callback to return.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Submit(const AudioMixSnapshot& snapshot) {
  exchange_.back() = snapshot;
  exchange_.Publish();
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  device->mixer_.Mix(device->exchange_.AcquireLatest(), reinterpret_cast<float*>(stream), frames);
}

}  // namespace wk
