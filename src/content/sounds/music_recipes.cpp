// Background music as seeded tunes: two sixteen-beat phrases (A and B) of notes drawn by a
// walk over a scale, played A A B A …, over a bass line on the chord roots and, for some
// tracks, soft held chords and noise drum hits. Tracks loop, so each ends on a silent beat.
#include <algorithm>
#include <string>
#include <vector>

#include "content/sounds/sound_paths.h"
#include "content/sounds/sound_recipes.h"
#include "platform/math/random.h"

namespace wk::content {
namespace {
using namespace sound_paths;

// One tune's settings, read by MakePhrase and Compose. The styles in MusicRecipes use designated
// initialisers, which must follow the declaration order, so moving a field here breaks them.
struct MusicStyle {
  double seconds = 20.0;
  double beat = 0.4;  // seconds per beat
  int rootMidi = 60;
  std::vector<int> scale;  // semitones above the root
  double melodyLevel = 0.3;
  double overtoneLevel = 0.2;
  double bassLevel = 0.25;
  double padLevel = 0.0;   // held chords, one per bar of eight beats
  double drumLevel = 0.0;  // a noise hit on every beat
  uint32_t seed = 1;
};

constexpr int kPhraseBeats = 16;
constexpr int kBarBeats = 8;
constexpr int kProgression[] = {0, 5, 7, 0};  // I IV V I, one per bar

struct Note {
  int beat;
  int beats;
  int midi;  // -1 rest
};

// Takes the generator by reference so that a second call carries on the same number stream. The
// order of the three draws per note is part of the tune: adding, dropping or swapping one changes
// what follows.
std::vector<Note> MakePhrase(const MusicStyle& s, Random& rng) {
  std::vector<Note> phrase;
  const int steps = static_cast<int>(s.scale.size());
  int degree = steps;  // start in the middle of two octaves
  for (int beat = 0; beat < kPhraseBeats;) {
    // The cap cuts a two-beat note to one when it would start on beat 15, so the phrase ends
    // exactly at 16.
    const int beats = std::min(rng.RangeInt(0, 3) == 0 ? 2 : 1, kPhraseBeats - beat);
    degree = std::clamp(degree + rng.RangeInt(-2, 3), 0, 2 * steps - 1);
    // A rest still takes its beats and has already moved the walk, so the next note starts from a
    // degree that was not heard.
    const bool rest = rng.RangeInt(0, 10) == 0;
    // With the major pentatonic on root 72, degree 7 is octave 1, step 2, giving 72 + 12 + 4 = 88.
    const int midi = s.rootMidi + 12 * (degree / steps) + s.scale[static_cast<size_t>(degree % steps)];
    phrase.push_back({beat, beats, rest ? -1 : midi});
    beat += beats;
  }
  return phrase;
}

Layers Compose(const MusicStyle& s) {
  Random rng(s.seed);
  const std::vector<Note> phrases[2] = {MakePhrase(s, rng), MakePhrase(s, rng)};
  // For 20 s at 0.35 s a beat, 57 whole beats fit and 56 are played, so the notes end by 19.6 s.
  const int totalBeats = static_cast<int>(s.seconds / s.beat) - 1;  // the last beat stays silent for the loop
  Layers melody;
  Layers rest;
  for (int start = 0, n = 0; start < totalBeats; start += kPhraseBeats, ++n) {
    const std::vector<Note>& phrase = phrases[n % 4 == 2 ? 1 : 0];
    for (const Note& note : phrase) {
      // A note running past the end is dropped whole, not shortened, to keep the closing silence.
      if (note.midi < 0 || start + note.beat + note.beats > totalBeats) continue;
      const double length = note.beats * s.beat;
      melody.push_back(At((start + note.beat) * s.beat, {.duration = length, .baseFrequency = NoteHz(note.midi),
                                                         .attack = 0.015, .decay = length * 0.5,
                                                         .amplitude = s.melodyLevel}));
    }
  }
  for (int beat = 0; beat + 2 <= totalBeats; beat += 2) {
    const int chord = kProgression[(beat / kBarBeats) % 4];
    // Two octaves under the melody's root, alternating the chord root and the fifth above it. With
    // root 72 in the second bar, beat 8 gives 53 and beat 10 gives 60.
    const int bass = s.rootMidi - 24 + chord + (beat % 4 == 2 ? 7 : 0);
    rest.push_back(At(beat * s.beat, {.duration = 2 * s.beat, .baseFrequency = NoteHz(bass), .attack = 0.02,
                                      .decay = s.beat, .amplitude = s.bassLevel}));
  }
  if (s.padLevel > 0.0) {
    // Whole bars only: with 39 beats the last chord starts at beat 24 and the remaining seven
    // beats have none.
    for (int beat = 0; beat + kBarBeats <= totalBeats; beat += kBarBeats) {
      const int root = s.rootMidi - 12 + kProgression[(beat / kBarBeats) % 4];
      for (int interval : {0, 4, 7}) {
        rest.push_back(At(beat * s.beat, {.duration = kBarBeats * s.beat, .baseFrequency = NoteHz(root + interval),
                                          .attack = s.beat, .decay = 2 * s.beat, .amplitude = s.padLevel}));
      }
    }
  }
  if (s.drumLevel > 0.0) {
    for (int beat = 0; beat < totalBeats; ++beat) {
      rest.push_back(At(beat * s.beat, {.duration = 0.07, .baseFrequency = beat % 2 ? 0.0 : 70.0, .noiseAmount = 0.8,
                                        .attack = 0.002, .decay = 0.06, .amplitude = s.drumLevel}));
    }
  }
  // Only the melody gets the overtone, one octave up. The rest is appended after it, and since
  // RenderSound mixes a layer's index into noise seeds, changing the order changes the drum noise.
  Layers all = WithOvertone(std::move(melody), 2.0, s.overtoneLevel);
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

// A drone with slow swells of noise and now and then a drip echoing off the walls.
Layers CaveAmbience(double seconds, uint32_t seed) {
  Layers out = {
      At(0.0, {.duration = seconds, .baseFrequency = 55, .attack = 1.0, .decay = 1.0, .amplitude = 0.25}),
      At(0.0, {.duration = seconds, .baseFrequency = 82.4, .attack = 2.0, .decay = 1.0, .amplitude = 0.12}),
      At(0.0, {.duration = seconds, .baseFrequency = 0, .noiseAmount = 1.0, .attack = 3.0, .decay = 3.0, .amplitude = 0.05}),
  };
  Random rng(seed);
  // The last drip starts more than a second before the end, so its echo, finished 0.34 s after the
  // drip began, still fits.
  for (double t = 0.7; t < seconds - 1.0; t += rng.RangeFloat(0.9f, 2.6f)) {
    const double hz = rng.RangeFloat(1300.0f, 2100.0f);
    out.push_back(At(t, {.duration = 0.09, .baseFrequency = hz, .endFrequency = hz * 0.6, .attack = 0.002,
                         .decay = 0.08, .amplitude = 0.3}));
    out.push_back(At(t + 0.25, {.duration = 0.09, .baseFrequency = hz, .endFrequency = hz * 0.6, .attack = 0.002,
                                .decay = 0.08, .amplitude = 0.1}));
  }
  return out;
}

// Built during static initialisation, so MusicRecipes must not be called from a static initialiser
// in another source file, where these may still be empty.
const std::vector<int> kMajorPentatonic = {0, 2, 4, 7, 9};
const std::vector<int> kMinorPentatonic = {0, 3, 5, 7, 10};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};

}  // namespace

std::vector<SoundRecipe> MusicRecipes() {
  // Each slot needs its own row: raising kDayMusicCount alone leaves a default style with an empty
  // scale, and MakePhrase divides by the scale's size.
  const MusicStyle day[kDayMusicCount] = {
      {.seconds = 20.0, .beat = 0.35, .rootMidi = 72, .scale = kMajorPentatonic, .seed = 11},
      {.seconds = 20.0, .beat = 0.3, .rootMidi = 67, .scale = kMajor, .overtoneLevel = 0.35, .seed = 23},
      {.seconds = 20.0, .beat = 0.4, .rootMidi = 74, .scale = kMixolydian, .padLevel = 0.06, .seed = 37},
  };
  std::vector<SoundRecipe> out;
  for (int i = 0; i < kDayMusicCount; ++i) {
    // Numbers start at 1, as in Day-Music_1. Passing the seconds as the minimum length keeps the
    // silent end, which the layers alone would cut off.
    out.push_back({std::string(kDayMusicFolder) + "/" + kDayMusicPrefix + std::to_string(i + 1), Compose(day[i]),
                   day[i].seconds});
  }
  const MusicStyle night{.seconds = 24.0, .beat = 0.6, .rootMidi = 69, .scale = kMinorPentatonic, .melodyLevel = 0.22,
                         .overtoneLevel = 0.1, .bassLevel = 0.2, .padLevel = 0.07, .seed = 41};
  out.push_back({kNightMusic, Compose(night), night.seconds});
  out.push_back({kCaveAmbience, CaveAmbience(20.0, 53), 20.0});
  const MusicStyle menu{.seconds = 24.0, .beat = 0.45, .rootMidi = 65, .scale = kMajor, .padLevel = 0.08, .seed = 59};
  out.push_back({kMenuMusic, Compose(menu), menu.seconds});
  const MusicStyle arena{.seconds = 20.0, .beat = 0.22, .rootMidi = 64, .scale = kMinor, .melodyLevel = 0.3,
                         .overtoneLevel = 0.3, .bassLevel = 0.3, .drumLevel = 0.35, .seed = 67};
  out.push_back({kBattleArenaMusic, Compose(arena), arena.seconds});
  return out;
}

}  // namespace wk::content
