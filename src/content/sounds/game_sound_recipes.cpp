// The sound manager's role clips, the battles one-shots and the bonfire: chimes and fanfares are
// arpeggios and chords with an overtone, alarms and knocks short repeated tones, crashes noise.
#include "content/sounds/sound_paths.h"
#include "content/sounds/sound_recipes.h"

namespace wk::content {
namespace {
using namespace sound_paths;

// A percussive sound: the 0.002 s attack is fixed and the decay is 80% of the length, 0.096 s for
// a 0.12 s hit. The defaults give noise with no tone.
ClipSynthesis Hit(double duration, double amplitude, double toneHz = 0.0, double noise = 1.0) {
  return {.duration = duration, .baseFrequency = toneHz, .noiseAmount = noise, .attack = 0.002,
          .decay = duration * 0.8, .amplitude = amplitude};
}

// Equal from and to frequencies hold a steady tone. Unlike in Hit, the decay does not follow the
// length but defaults to 0.1 s, so very short sounds pass their own, such as 0.04 s for the 0.06 s
// button click.
ClipSynthesis Glide(double duration, double fromHz, double toHz, double amplitude, double noise = 0.0,
                    double attack = 0.01, double decay = 0.1) {
  return {.duration = duration, .baseFrequency = fromHz, .endFrequency = toHz, .noiseAmount = noise, .attack = attack,
          .decay = decay, .amplitude = amplitude};
}

// Only the times and the loudness vary; every beat is the same 0.12 s hit at 80 Hz. The times are
// starts in seconds, and an empty list gives no layers.
Layers Drums(std::initializer_list<double> times, double amplitude) {
  Layers out;
  for (double t : times) out.push_back(At(t, Hit(0.12, amplitude, 80.0, 0.7)));
  return out;
}

// Starts with `a` and alternates. `step` runs from start to start, so a sound longer than `step`
// overlaps the next one. A count of zero gives no layers.
Layers Repeat(int count, double step, const ClipSynthesis& a, const ClipSynthesis& b) {
  Layers out;
  for (int i = 0; i < count; ++i) out.push_back(At(i * step, i % 2 ? b : a));
  return out;
}

void AddRunEvents(std::vector<SoundRecipe>& out) {
  // The values in braces are note numbers, not hertz. The drums at 0, 0.4 and 0.8 s all end before
  // the 1.2 s chord does.
  out.push_back({kBattleStart, Join({WithOvertone(Chord(0.0, 1.2, {57, 64}, 0.35, 0.08, 0.4), 2.0, 0.3),
                                     Drums({0.0, 0.4, 0.8}, 0.5)})});
  // The notes run downwards, from 67 to 55, which gives the sound its losing tone.
  out.push_back({kGameOver, WithOvertone(Arpeggio(0.0, 0.32, 0.5, {67, 64, 60, 55}, 0.45), 2.0, 0.25)});
  out.push_back({kBoss, Join({Chord(0.0, 2.0, {38, 45}, 0.4, 0.3, 0.8),
                              {At(0.0, {.duration = 2.0, .baseFrequency = 0, .noiseAmount = 1.0, .attack = 0.5,
                                        .decay = 1.0, .amplitude = 0.15})}})});
  // The closing chord enters one step after the last single note: four notes at 0.11 s make 0.44.
  // The other fanfares of this form follow the same sum, so a new step or another note means a new
  // chord start.
  out.push_back({kLevelUp, Join({WithOvertone(Arpeggio(0.0, 0.11, 0.3, {72, 76, 79, 84}, 0.4), 2.0, 0.3),
                                 Chord(0.44, 0.5, {72, 76, 79, 84}, 0.15)})});
  // Three notes at 0.15 s bring the chord in at 0.45, and the crash shares both its start and its
  // 0.9 s length.
  out.push_back({kBossDefeat, Join({Arpeggio(0.0, 0.15, 0.35, {60, 64, 67}, 0.4), Chord(0.45, 0.9, {72, 76, 79}, 0.2),
                                    {At(0.45, Hit(0.9, 0.25))}})});
  out.push_back({kClanBossDefeat,
                 Join({Arpeggio(0.0, 0.14, 0.3, {57, 60, 64, 69}, 0.4), Chord(0.56, 0.8, {69, 73, 76}, 0.18)})});
  out.push_back({kAllBossesDefeat, Join({WithOvertone(Arpeggio(0.0, 0.16, 0.3, {60, 64, 67, 72, 76}, 0.38), 2.0, 0.25),
                                         Chord(0.8, 1.4, {60, 64, 67, 72}, 0.16, 0.05, 1.0)})});
  // Seven notes at 0.14 s give 0.98, where the chord and the crash come in together. Both starts
  // have to move if the run of notes changes.
  out.push_back({kAllSuperBossesDefeat,
                 Join({WithOvertone(Arpeggio(0.0, 0.14, 0.3, {55, 60, 64, 67, 72, 76, 79}, 0.36), 3.0, 0.15),
                       Chord(0.98, 1.8, {55, 67, 72, 76, 79}, 0.14, 0.05, 1.4), {At(0.98, Hit(1.2, 0.2))}})});
  out.push_back({kGameWon, Join({WithOvertone(Arpeggio(0.0, 0.15, 0.28, {67, 72, 76, 79}, 0.4), 2.0, 0.2),
                                 Chord(0.6, 1.2, {72, 76, 79, 84}, 0.16, 0.03, 0.8)})});
  // A held call, a gap of 0.05 s, then an answer that starts higher and bends upwards.
  out.push_back({kClanFound, WithOvertone({At(0.0, Glide(0.5, 220, 220, 0.4, 0.0, 0.08, 0.2)),
                                           At(0.55, Glide(0.8, 293.7, 330, 0.4, 0.0, 0.08, 0.4))},
                                          2.0, 0.35)});
  out.push_back({kPartComplete, WithOvertone(Arpeggio(0.0, 0.18, 0.5, {76, 84}, 0.4), 2.0, 0.2)});
  // The alarm's tones last 0.18 s on a 0.2 s step, which leaves a 0.02 s gap between them. Six of
  // them alternate between 620 and 460 Hz and end at 1.18 s.
  out.push_back({kInvasion, Repeat(6, 0.2, Glide(0.18, 620, 620, 0.4, 0.05, 0.01, 0.05),
                                   Glide(0.18, 460, 460, 0.4, 0.05, 0.01, 0.05))});
  // Chords start 0.6 s apart but the first two last 0.7 s, so each runs 0.1 s into the next and
  // the line has no holes.
  out.push_back({kStoryPart1Complete, Join({Chord(0.0, 0.7, {60, 64, 67}, 0.2, 0.05, 0.3),
                                            Chord(0.6, 0.7, {65, 69, 72}, 0.2, 0.05, 0.3),
                                            Chord(1.2, 1.0, {67, 71, 74, 79}, 0.18, 0.05, 0.7)})});
  // Notes 61 and 62 are direct neighbours and clash on purpose against each other; the chord waits
  // 0.02 s so that the hit is heard first.
  out.push_back({kAmbush, Join({{At(0.0, Hit(0.15, 0.6))}, Chord(0.02, 1.0, {61, 62, 67}, 0.22, 0.01, 0.7)})});
}

void AddDeeds(std::vector<SoundRecipe>& out) {
  const ClipSynthesis crunch = Hit(0.1, 0.5, 250.0, 0.85);
  out.push_back({kEat, {At(0.0, crunch), At(0.15, crunch), At(0.3, crunch)}});
  // Two low beats, the second softer, sound like a heart; the 880 Hz beep after them starts only
  // once both have ended.
  out.push_back({kLowEnergy, {At(0.0, Glide(0.12, 60, 45, 0.6, 0.1)), At(0.18, Glide(0.12, 60, 45, 0.45, 0.1)),
                              At(0.45, Glide(0.15, 880, 880, 0.3))}});
  out.push_back({kTask, WithOvertone(Arpeggio(0.0, 0.12, 0.45, {79, 83, 86}, 0.35), 2.0, 0.2)});
  const ClipSynthesis knock = Glide(0.07, 210, 180, 0.55, 0.35, 0.001, 0.06);
  out.push_back({kLogTouch, {At(0.0, knock), At(0.12, knock)}});
  const ClipSynthesis lap = Glide(0.14, 500, 800, 0.35, 0.2, 0.01, 0.1);
  // Laps at about a third of a second each fill the closing 1.0, so a repeat at that length keeps
  // the rhythm.
  out.push_back({kDrink, {At(0.0, lap), At(0.33, lap), At(0.66, lap)}, 1.0});
  out.push_back({kBossAttack, WithOvertone({At(0.0, Glide(1.1, 85, 120, 0.7, 0.55, 0.1, 0.6))}, 2.0, 0.3)});
  // The second glide takes over at 0.4 s and 700 Hz, just where the first ends. The first has a
  // decay of only 0.02 s so that the top of the curve does not dip.
  out.push_back({kMushroom, WithOvertone({At(0.0, Glide(0.4, 300, 700, 0.4, 0.05, 0.02, 0.02)),
                                          At(0.4, Glide(0.4, 700, 350, 0.4, 0.05, 0.02, 0.2))},
                                         1.5, 0.25)});
  out.push_back({kInvincibility, Join({Chord(0.0, 1.5, {84, 88, 91}, 0.15, 0.4, 0.6),
                                       {At(0.0, Glide(1.5, 1800, 2400, 0.08, 0.0, 0.3, 0.5))}})});
  out.push_back({kHealthRecharge, WithOvertone({At(0.0, Glide(1.0, 200, 1000, 0.4, 0.0, 0.05, 0.3))}, 2.0, 0.3)});
  out.push_back({kHealthRefill, Arpeggio(0.0, 0.08, 0.25, {64, 67, 71, 76}, 0.35)});
  out.push_back({kFoodEaten, {At(0.0, Glide(0.3, 260, 120, 0.5, 0.15, 0.01, 0.15))}});
}

void AddFamily(std::vector<SoundRecipe>& out) {
  // The fall begins at 0.45 s while the rise still sounds until 0.5 s; the short overlap near 380
  // Hz hides the change from one to the other.
  Layers howl = {At(0.0, Glide(0.5, 200, 380, 0.5, 0.1, 0.1, 0.1)), At(0.45, Glide(1.5, 380, 210, 0.5, 0.1, 0.05, 1.0))};
  // The outer call works on the layers the inner one returns, so the factor 3 is applied on top of
  // the factor 2 and not beside it.
  out.push_back({kClanCall, WithOvertone(WithOvertone(std::move(howl), 2.0, 0.35), 3.0, 0.12)});
  out.push_back({kCubBorn, WithOvertone(Arpeggio(0.0, 0.35, 0.7, {72, 76, 79}, 0.3), 2.0, 0.15)});
  Layers bounce;
  // The remainder by 3 gives three rising pitches, starting at 600, 680 and 760 Hz, and the group
  // is played twice. Each hop lasts 0.12 s on a 0.16 s step, so the hops stay separate.
  for (int i = 0; i < 6; ++i) {
    bounce.push_back(At(i * 0.16, Glide(0.12, 600.0 + 80.0 * (i % 3), 900.0 + 60.0 * (i % 3), 0.35, 0.0, 0.005, 0.08)));
  }
  out.push_back({kCubPlay, std::move(bounce)});
}

void AddQuests(std::vector<SoundRecipe>& out) {
  out.push_back({kQuest, Arpeggio(0.0, 0.15, 0.4, {72, 79}, 0.35)});
  out.push_back({kNewQuest, WithOvertone(Arpeggio(0.0, 0.15, 0.45, {67, 72, 76}, 0.35), 2.0, 0.2)});
  Layers sparkle = {At(0.0, {.duration = 0.7, .baseFrequency = 0, .noiseAmount = 1.0, .attack = 0.2, .decay = 0.4,
                             .amplitude = 0.06})};
  // Stepping by 5 and wrapping at 12 scatters the notes instead of running up a scale: 88, 93, 98,
  // 91, 96, 89. No note comes twice in the six.
  for (int i = 0; i < 6; ++i) sparkle.push_back(At(i * 0.1, Glide(0.15, NoteHz(88 + (i * 5) % 12), -1, 0.25, 0.0, 0.005, 0.12)));
  out.push_back({kOtherMagicItem, std::move(sparkle)});
  // The rustle of noise lasts 0.35 s and the first note starts at 0.2 s, so the two overlap.
  out.push_back({kBook, Join({{At(0.0, {.duration = 0.35, .baseFrequency = 0, .noiseAmount = 1.0, .attack = 0.05,
                                        .decay = 0.2, .amplitude = 0.3})},
                              Arpeggio(0.2, 0.12, 0.35, {69, 74}, 0.3)})});
  Layers bubbles;
  // Uneven gaps keep the bubbles from sounding like a beat. The loop below reads six entries, so
  // the array and the loop's count have to change together.
  const double times[] = {0.0, 0.09, 0.22, 0.3, 0.45, 0.58};
  for (int i = 0; i < 6; ++i) bubbles.push_back(At(times[i], Glide(0.08, 380.0 + 40.0 * i, 650.0 + 50.0 * i, 0.3, 0.0, 0.005, 0.05)));
  out.push_back({kPotion, std::move(bubbles)});
  out.push_back({kNymph, Join({{At(0.0, Glide(1.2, 1200, 1500, 0.25, 0.2, 0.3, 0.6))}, Chord(0.0, 1.2, {81, 88}, 0.12, 0.3, 0.6)})});
  out.push_back({kGemFound, Chord(0.0, 0.7, {90, 97}, 0.3, 0.002, 0.6)});
  // The creak ends at 0.45 s, and the bright chord waits until 0.5 s, after the lid has opened.
  out.push_back({kChest, Join({{At(0.0, Glide(0.45, 140, 260, 0.35, 0.4, 0.05, 0.1))}, Chord(0.5, 0.6, {84, 91}, 0.25, 0.002, 0.5)})});
  // Both voices rise by about one and a half times, 220 to 330 and 277 to 415 Hz, so the interval
  // between them holds. The breath of noise runs from 0.2 to 1.4 s, within their 1.6 s.
  out.push_back({kWizard, {At(0.0, Glide(1.6, 220, 330, 0.25, 0.0, 0.3, 0.8)), At(0.0, Glide(1.6, 277, 415, 0.2, 0.0, 0.3, 0.8)),
                           At(0.2, {.duration = 1.2, .baseFrequency = 0, .noiseAmount = 1.0, .attack = 0.4, .decay = 0.6,
                                    .amplitude = 0.08})}});
}

void AddInterface(std::vector<SoundRecipe>& out) {
  out.push_back({kButtonClick, {At(0.0, Glide(0.06, 1200, 900, 0.4, 0.1, 0.001, 0.04))}});
  out.push_back({kCraftButton, {At(0.0, Glide(0.25, 500, 420, 0.45, 0.45, 0.002, 0.2))}});
  out.push_back({kUpgrade, WithOvertone(Arpeggio(0.0, 0.12, 0.3, {67, 74}, 0.35), 2.0, 0.3)});
  // The second, higher chord starts at 0.15 s while the first still rings until 0.35 s, like two
  // coins touching.
  out.push_back({kNewItemPurchase, Join({Chord(0.0, 0.35, {88, 95}, 0.25, 0.002, 0.3), Chord(0.15, 0.4, {93, 100}, 0.2, 0.002, 0.35)})});
  out.push_back({kMagicPurchase, Join({Arpeggio(0.0, 0.07, 0.25, {84, 88, 91, 96}, 0.25), Chord(0.28, 0.5, {72, 79}, 0.15)})});
  out.push_back({kTouchQuestionMark, WithOvertone({At(0.0, Glide(0.3, 300, 520, 0.4, 0.0, 0.02, 0.12))}, 2.0, 0.2)});
}

void AddMatches(std::vector<SoundRecipe>& out) {
  out.push_back({kMultiplayerWin, Join({Arpeggio(0.0, 0.13, 0.3, {65, 69, 72, 77}, 0.4), Chord(0.52, 1.2, {65, 69, 72, 77}, 0.16, 0.03, 0.9)})});
  // Each glide starts at the time and pitch where the one before it stops, 311 to 294 to 277 to
  // 233 Hz, so the three are heard as one sinking line. To alter a pitch or a length, adjust its
  // neighbour too.
  out.push_back({kMultiplayerLose, WithOvertone({At(0.0, Glide(0.45, 311, 294, 0.4, 0.05, 0.03, 0.1)),
                                                 At(0.45, Glide(0.45, 294, 277, 0.4, 0.05, 0.03, 0.1)),
                                                 At(0.9, Glide(0.9, 277, 233, 0.4, 0.05, 0.03, 0.6))},
                                                2.0, 0.3)});
  // The noise gives the snap and the falling tone the weight; they start together, and the tone
  // rings on after the 0.12 s hit.
  out.push_back({kMultiplayerKill, {At(0.0, Hit(0.12, 0.55)), At(0.0, Glide(0.35, 160, 60, 0.5, 0.0, 0.003, 0.25))}});
}

void AddBattlesAndWorld(std::vector<SoundRecipe>& out) {
  // Drums come every 0.5 s, and the last one ends at 1.12 s, under the 1.5 s chord.
  out.push_back({kBattleEnemiesIncoming, Join({WithOvertone(Chord(0.0, 1.5, {50, 57}, 0.32, 0.1, 0.5), 2.0, 0.3),
                                               Drums({0.0, 0.5, 1.0}, 0.45)})});
  Layers ticks;
  // Four ticks at 0, 0.3, 0.6 and 0.9 s set up a beat, and the low buzz added after the loop lands
  // on the next one, at 1.2 s.
  for (int i = 0; i < 4; ++i) ticks.push_back(At(i * 0.3, Glide(0.08, 1000, 1000, 0.4, 0.0, 0.002, 0.05)));
  ticks.push_back(At(1.2, Glide(0.4, 180, 180, 0.4, 0.3, 0.01, 0.1)));
  out.push_back({kBattleOutOfTime, std::move(ticks)});
  out.push_back({kBattleYouWon, Join({Arpeggio(0.0, 0.14, 0.3, {60, 64, 67, 72}, 0.38), Chord(0.56, 0.9, {60, 64, 67, 72}, 0.15)})});
  // The notes step down from 64 to 52, while the winning sound climbs from 60 to 72.
  out.push_back({kBattleYouLost, WithOvertone(Arpeggio(0.0, 0.3, 0.5, {64, 60, 57, 52}, 0.38), 2.0, 0.2)});

  out.push_back({kBonfireStart, {At(0.0, {.duration = 1.0, .baseFrequency = 0, .noiseAmount = 1.0, .attack = 0.4,
                                          .decay = 0.3, .amplitude = 0.4}),
                                 At(0.0, Glide(1.0, 80, 140, 0.3, 0.5, 0.4, 0.3))}});
  // A loop: a bed of hiss with pops, its ends short so that the seam is not heard.
  Layers crackle = {At(0.0, {.duration = 2.0, .baseFrequency = 0, .noiseAmount = 1.0, .attack = 0.02, .decay = 0.02,
                             .amplitude = 0.12})};
  // The pops are spaced unevenly so that the repeat is hard to notice. The last one ends at 1.87
  // s, so none is cut at the 2.0 s seam; a new pop has to end before it too.
  for (double t : {0.1, 0.37, 0.52, 0.81, 1.05, 1.33, 1.6, 1.84}) crackle.push_back(At(t, Hit(0.03, 0.5)));
  // The closing 2.0 matches the length of the hiss, so no silence opens up between rounds.
  out.push_back({kBonfireLoop, std::move(crackle), 2.0});
}

}  // namespace

// The helpers only append, each to the same list, so they can be reordered without changing any
// one clip; a new group must be called from here to be included.
std::vector<SoundRecipe> GameSoundRecipes() {
  std::vector<SoundRecipe> out;
  AddRunEvents(out);
  AddDeeds(out);
  AddFamily(out);
  AddQuests(out);
  AddInterface(out);
  AddMatches(out);
  AddBattlesAndWorld(out);
  return out;
}

}  // namespace wk::content
