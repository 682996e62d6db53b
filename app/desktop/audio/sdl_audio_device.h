#pragma once
// SdlAudioDevice: the desktop's sound output. The main thread submits each frame's snapshot into
// a SnapshotExchange (no lock, no allocation on the other side); SDL's audio callback takes the
// newest one and mixes it with the AudioMixer into the device's stereo float buffer.
//
//   std::string error;
//   if (auto device = SdlAudioDevice::Open(&error)) {
//     AudioSystem::Ensure(engine).SetBackend(std::move(device));
//   } else {
//     std::fprintf(stderr, "wildkin: no sound: %s\n", error.c_str());  // plays on silently
//   }
#include <cstdint>
#include <memory>
#include <string>

#include "desktop/audio/audio_mixer.h"
#include "desktop/audio/snapshot_exchange.h"
#include "platform/audio/audio_backend.h"

namespace wk {

class SdlAudioDevice : public AudioBackend {
 public:
  // Opens the default output device; nullptr (with the reason in `error`) when there is none.
  static std::unique_ptr<SdlAudioDevice> Open(std::string* error, int sampleRate = 48000, int bufferFrames = 512);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool producesSound() const override { return true; }
  void Submit(const AudioMixSnapshot& snapshot) override;

  int sampleRate() const { return mixer_.outputRate(); }

 private:
  explicit SdlAudioDevice(int sampleRate);
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  AudioMixer mixer_;
  SnapshotExchange<AudioMixSnapshot> exchange_;
};

}  // namespace wk
