#pragma once
// Sounds as layers of synthesised tone-and-noise envelopes (platform/audio/clip_synthesis.h)
// mixed into one mono clip: a chime is a few short sines, a howl two glides with an overtone, a
// tune a sequence of notes over a bass line.
//
//   SoundRecipe jump{"Sounds/Player-Jump", {At(0.0, {.duration = 0.35, .baseFrequency = 320,
//                                                  .endFrequency = 520, .noiseAmount = 0.2})}};
//   auto clip = RenderSound("Player-Jump", jump.layers);
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_synthesis.h"

namespace wk::content {

inline constexpr int kSoundSampleRate = 22050;  // mono; plenty for synthesised tones, half the memory of 44.1 kHz

// One voice of a sound, starting `start` seconds into it. The synthesis' sample rate is ignored
// (every layer renders at kSoundSampleRate).
struct ToneLayer {
  double start = 0.0;
  ClipSynthesis synth;
};

struct SoundRecipe {
  std::string path;  // resource path; the clip is named after its last part
  std::vector<ToneLayer> layers;
  double minLength = 0.0;  // seconds; a loop is padded with silence to its full bar
};

using Layers = std::vector<ToneLayer>;

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

ToneLayer At(double start, ClipSynthesis synth);
// Notes one after another, `step` seconds apart, each `length` long.
Layers Arpeggio(double start, double step, double length, std::initializer_list<int> midiNotes, double amplitude,
                double noise = 0.0);
// Notes sounding together.
Layers Chord(double start, double length, std::initializer_list<int> midiNotes, double amplitude, double attack = 0.02,
             double decay = 0.3);
// Every layer again at `ratio` × its frequencies and `level` × its amplitude (an overtone that
// colours the timbre); layers whose overtone would not fit below half the sample rate are left.
Layers WithOvertone(Layers layers, double ratio, double level);
Layers Join(std::initializer_list<Layers> parts);

// Mixes the layers into one clip as long as the last layer's end (at least minLength). Noise
// layers get a seed of their own from the clip's name and their place, so no two noisy sounds
// share their noise. A mix louder than 0.9 at its peak is scaled down so as not to clip. The
// clip's length is known at once; its samples are mixed the first time they are needed.
// Throws std::invalid_argument (at once) for no layers, a layer starting before 0, or synthesis
// parameters CheckSynthesis refuses.
std::shared_ptr<AudioClip> RenderSound(const std::string& name, const Layers& layers, double minLength = 0.0);

// The last part of a resource path: "Sounds/Call/Player-Call-Sound_1" → "Player-Call-Sound_1".
std::string ClipNameOf(const std::string& path);

}  // namespace wk::content
