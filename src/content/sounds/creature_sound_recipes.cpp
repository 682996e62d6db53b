// Voices of the creature and the enemies: growls and howls are glides with noise and an
// overtone, steps and bites are noise bursts over a low thump.
#include <string>

#include "content/sounds/sound_paths.h"
#include "content/sounds/sound_recipes.h"

namespace wk::content {
namespace {
using namespace sound_paths;

// The number is joined on without padding: folder "a", prefix "b" and 3 give "a/b3". Code that
// loads these clips has to form the same path.
std::string Numbered(const char* folder, const char* prefix, int n) {
  return std::string(folder) + "/" + prefix + std::to_string(n);
}

// A near-instant 0.002 s attack gives the hard edge, and the decay scales with the length: 0.09 s
// long means 0.072 s of decay. By default it is noise without a tone; a toneHz and a lower noise
// turn it into a thump.
ClipSynthesis Burst(double duration, double amplitude, double toneHz = 0.0, double noise = 1.0) {
  return {.duration = duration, .baseFrequency = toneHz, .noiseAmount = noise, .attack = 0.002,
          .decay = duration * 0.8, .amplitude = amplitude};
}

// Both layers start at the same moment, the noise as the scuff and the 95 to 60 Hz drop as the
// weight, so shifting `at` moves the whole step.
Layers Footstep(double at) {
  return {At(at, Burst(0.09, 0.4, 0.0)),
          At(at, {.duration = 0.09, .baseFrequency = 95, .endFrequency = 60, .attack = 0.003, .decay = 0.07, .amplitude = 0.4})};
}

// Odd numbers rise in pitch and even ones fall, so neighbouring clips differ clearly: clip 1 goes
// from 175 to 262.5 Hz in 0.9 s, clip 2 from 210 to 147 Hz in 1.0 s.
void AddStartCalls(std::vector<SoundRecipe>& out) {
  for (int k = 1; k <= kStartClipCount; ++k) {
    const double base = 140.0 + 35.0 * k;
    const double end = k % 2 ? base * 1.5 : base * 0.7;
    out.push_back({Numbered(kStartFolder, kStartClipPrefix, k),
                   WithOvertone({At(0.0, {.duration = 0.8 + 0.1 * k, .baseFrequency = base, .endFrequency = end,
                                          .noiseAmount = 0.3, .attack = 0.05, .decay = 0.4, .amplitude = 0.6})},
                                2.0, 0.4)});
  }
}

// Howls: a rise, then a long fall; each call is pitched and paced a little differently.
void AddCalls(std::vector<SoundRecipe>& out) {
  for (int k = 1; k <= kCallClipCount; ++k) {
    const double base = 240.0 + 22.0 * k;
    const double peak = base * (1.6 + 0.04 * k);
    const double rise = 0.3 + 0.03 * k;
    const double fall = 0.8 + 0.06 * k;
    // The fall starts at the time and pitch where the rise ends, and the short 0.02 s decay and
    // attack keep the join tight. Call 1 rises from 262 to about 430 Hz in 0.33 s, then sinks to
    // about 236 Hz over 0.86 s. Changing `rise` or `peak` moves both layers together.
    Layers howl = {
        At(0.0, {.duration = rise, .baseFrequency = base, .endFrequency = peak, .noiseAmount = 0.08, .attack = 0.08,
                 .decay = 0.02, .amplitude = 0.5}),
        At(rise, {.duration = fall, .baseFrequency = peak, .endFrequency = base * 0.9, .noiseAmount = 0.08,
                  .attack = 0.02, .decay = fall * 0.7, .amplitude = 0.5}),
    };
    // The overtone grows stronger with the number, from 0.28 for the first call, which changes the
    // timbre as well as the pitch.
    out.push_back({Numbered(kCallFolder, kCallClipPrefix, k), WithOvertone(std::move(howl), 2.0, 0.25 + 0.03 * k)});
  }
}

// A snap of noise comes first and the growl follows 0.02 s later. The growl starts lower for each
// clip, 220 Hz for the first, and falls to 90 Hz. That holds up to clip 5, which starts at 100 Hz;
// a sixth would start at 70 and rise instead, and a ninth would go below zero.
void AddAttacks(std::vector<SoundRecipe>& out) {
  for (int k = 1; k <= kAttackClipCount; ++k) {
    out.push_back({Numbered(kAttackFolder, kAttackClipPrefix, k),
                   {At(0.0, Burst(0.06 + 0.01 * k, 0.7)),
                    At(0.02, {.duration = 0.25, .baseFrequency = 250.0 - 30.0 * k, .endFrequency = 90, .noiseAmount = 0.3,
                              .attack = 0.005, .decay = 0.18, .amplitude = 0.6})}});
  }
}

void AddMovement(std::vector<SoundRecipe>& out) {
  // Four steps 0.2 s apart fill exactly the closing 0.8, so a repeat at that length puts the next
  // step on the beat. Change the spacing and this number together.
  out.push_back({kPlayerRunning, Join({Footstep(0.0), Footstep(0.2), Footstep(0.4), Footstep(0.6)}), 0.8});
  const ClipSynthesis whoosh{.duration = 0.45, .baseFrequency = 0, .noiseAmount = 1.0, .attack = 0.2, .decay = 0.25,
                             .amplitude = 0.35};
  const ClipSynthesis flap{.duration = 0.3, .baseFrequency = 120, .endFrequency = 80, .attack = 0.1, .decay = 0.2,
                           .amplitude = 0.2};
  // Two equal wing beats, 0.5 s apart. Each whoosh lasts 0.45 s and so ends just before the next
  // beat, or before the closing 1.0.
  out.push_back({kPlayerFlying, {At(0.0, whoosh), At(0.0, flap), At(0.5, whoosh), At(0.5, flap)}, 1.0});
  const ClipSynthesis splash{.duration = 0.3, .baseFrequency = 0, .noiseAmount = 1.0, .attack = 0.05, .decay = 0.2,
                             .amplitude = 0.4};
  const ClipSynthesis bubble{.duration = 0.06, .baseFrequency = 600, .endFrequency = 900, .attack = 0.005, .decay = 0.04,
                             .amplitude = 0.25};
  // Strokes fall at 0 and 0.6 s, which makes 1.2 two even strokes. Bubbles come once a splash has
  // ended: the first splash stops at 0.3 s and the first bubble starts at 0.35.
  out.push_back(
      {kPlayerSwim, {At(0.0, splash), At(0.6, splash), At(0.35, bubble), At(0.45, bubble), At(0.95, bubble)}, 1.2});
  out.push_back({kPlayerJump, WithOvertone({At(0.0, {.duration = 0.35, .baseFrequency = 320, .endFrequency = 520,
                                                     .noiseAmount = 0.2, .decay = 0.2, .amplitude = 0.6})},
                                           2.0, 0.3)});
}

void AddDeedsAndDeath(std::vector<SoundRecipe>& out) {
  // The second voice starts at 1.5 times the main pitch, 630 against 420 Hz. It enters 0.1 s late
  // and ends at 1.5 s, inside the main cry's 1.6 s.
  out.push_back({kPlayerDeath,
                 {At(0.0, {.duration = 1.6, .baseFrequency = 420, .endFrequency = 90, .noiseAmount = 0.25, .attack = 0.02,
                           .decay = 1.0, .amplitude = 0.6}),
                  At(0.1, {.duration = 1.4, .baseFrequency = 630, .endFrequency = 130, .decay = 0.9, .amplitude = 0.25})}});
  const ClipSynthesis crunch{.duration = 0.12, .baseFrequency = 300, .noiseAmount = 0.8, .attack = 0.005, .decay = 0.1,
                             .amplitude = 0.5};
  // Bites come every 0.3 s, so the closing 0.9 is three of them.
  out.push_back({kPlayerEat, {At(0.0, crunch), At(0.3, crunch), At(0.6, crunch)}, 0.9});
  out.push_back({kPlayerFoodPickup, WithOvertone({At(0.0, {.duration = 0.2, .baseFrequency = 500, .endFrequency = 900,
                                                           .decay = 0.12, .amplitude = 0.45})},
                                                 2.0, 0.3)});
  // Dropping food falls in pitch where picking it up rises, which lets the player tell the two
  // apart by ear.
  out.push_back({kPlayerFoodDrop, {At(0.0, {.duration = 0.25, .baseFrequency = 300, .endFrequency = 110,
                                            .noiseAmount = 0.4, .attack = 0.003, .decay = 0.2, .amplitude = 0.55})}});
  // A low rumble carries the breath, while pure noise swells over it with a slow 0.3 s attack and
  // is gone at 1.05 s, before the rumble's 1.2 s end.
  out.push_back({kPlayerFire,
                 {At(0.0, {.duration = 1.2, .baseFrequency = 110, .endFrequency = 70, .noiseAmount = 0.75, .attack = 0.08,
                           .decay = 0.5, .amplitude = 0.6}),
                  At(0.05, {.duration = 1.0, .baseFrequency = 0, .noiseAmount = 1.0, .attack = 0.3, .decay = 0.5,
                            .amplitude = 0.3})}});
}

void AddEnemies(std::vector<SoundRecipe>& out) {
  out.push_back({kEnemyAttack, {At(0.0, {.duration = 0.4, .baseFrequency = 200, .endFrequency = 130, .noiseAmount = 0.5,
                                         .attack = 0.01, .decay = 0.2, .amplitude = 0.6})}});
  // The thump of the falling body comes at 0.9 s and lasts 0.3 s, so it ends together with the 1.2
  // s cry; a change of the cry's length should move it.
  out.push_back({kEnemyDeath,
                 {At(0.0, {.duration = 1.2, .baseFrequency = 330, .endFrequency = 70, .noiseAmount = 0.3, .attack = 0.02,
                           .decay = 0.8, .amplitude = 0.55}),
                  At(0.9, Burst(0.3, 0.35, 60.0, 0.6))}});
  out.push_back({kEnemyHurt, WithOvertone({At(0.0, {.duration = 0.3, .baseFrequency = 650, .endFrequency = 320,
                                                    .noiseAmount = 0.15, .attack = 0.005, .decay = 0.2, .amplitude = 0.5})},
                                          1.5, 0.3)});
  out.push_back({kEnemyRoar, WithOvertone({At(0.0, {.duration = 1.5, .baseFrequency = 95, .endFrequency = 140,
                                                    .noiseAmount = 0.45, .attack = 0.15, .decay = 0.7, .amplitude = 0.7})},
                                          2.0, 0.4)});
  // Noise and a falling whistle share the same start and the same 0.35 s length, so they are heard
  // as one sound.
  out.push_back({kEnemySpit, {At(0.0, Burst(0.35, 0.5)), At(0.0, {.duration = 0.35, .baseFrequency = 900,
                                                                  .endFrequency = 300, .decay = 0.25, .amplitude = 0.3})}});
}

}  // namespace

// Each helper only appends to the list, so none depends on another having run. A new helper has to
// be called here, or its clips never reach the list.
std::vector<SoundRecipe> CreatureSoundRecipes() {
  std::vector<SoundRecipe> out;
  AddStartCalls(out);
  AddCalls(out);
  AddAttacks(out);
  AddMovement(out);
  AddDeedsAndDeath(out);
  AddEnemies(out);
  return out;
}

}  // namespace wk::content
