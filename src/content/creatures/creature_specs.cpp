// The six player creatures. Amberfall and Frostvale keep to the ground, Brackenmoor and Duskwater
// swim, Emberpeak flies low, Cinderhollow flies and high-flies.
#include <array>

#include "content/creatures/creature_spec.h"

namespace wk::content {
namespace {

// Like the other records, this starts from CreatureSpec's defaults and sets only what differs. The
// walk cycle of 1 second and the bite of 0.8 are inherited here, so changing a default in the
// header changes this creature too.
CreatureSpec Amberfall() {
  CreatureSpec s;
  s.variant = ReskinGameType::Amberfall;
  s.capsuleRadius = 0.45f;
  s.capsuleHeight = 1.6f;
  s.mass = 36.0f;
  s.runCycleSeconds = 0.5f;
  // Follows from the capsule height: 4 x 1.6 = 6.4 up and 3.9 x 1.6 = 6.24, rounded to 6.2, back.
  // The other records use the same rule, so a new height calls for a new camera position.
  s.cameraRestPos = {0.0f, 6.4f, -6.2f};
  s.bodyColor = Color::FromBytes(214, 128, 46);
  s.accentColor = Color::FromBytes(250, 236, 214);
  return s;
}

CreatureSpec Brackenmoor() {
  CreatureSpec s;
  s.variant = ReskinGameType::Brackenmoor;
  s.capsuleRadius = 0.7f;
  s.capsuleHeight = 2.2f;
  s.mass = 60.0f;
  s.tuning.canSwim = true;
  s.tuning.canChangeModelPosForSwim = true;
  s.tuning.swimmingYPos = -0.6f;
  s.tuning.minYPos = 1.2f;
  s.walkCycleSeconds = 1.3f;
  s.runCycleSeconds = 0.8f;
  s.biteSeconds = 1.0f;
  s.cameraRestPos = {0.0f, 8.8f, -8.6f};
  s.bodyColor = Color::FromBytes(94, 72, 48);
  s.accentColor = Color::FromBytes(150, 168, 96);
  return s;
}

CreatureSpec Cinderhollow() {
  CreatureSpec s;
  s.variant = ReskinGameType::Cinderhollow;
  s.capsuleRadius = 0.8f;
  s.capsuleHeight = 2.6f;
  // The only record with high flight, so the mass must stay above the 30.6 given in CreatureSpec;
  // below it the glide's lift of 300 would outweigh the creature and it would not sink.
  s.mass = 45.0f;
  s.tuning.canFly = true;
  s.tuning.canHighFly = true;
  s.tuning.canChangeModelPosOnDeath = true;
  s.tuning.flyingModelYPos = 1.2f;
  s.tuning.attackModelYPos = 0.5f;
  s.tuning.deathModelYPos = -0.3f;
  s.tuning.highFlyingYAddPos = 45.0f;
  s.tuning.attackRadius = 6.0f;
  s.cameraRestPos = {0.0f, 10.4f, -10.1f};
  s.bodyColor = Color::FromBytes(120, 30, 24);
  s.accentColor = Color::FromBytes(255, 166, 40);
  s.eyeColor = Color::FromBytes(255, 220, 60);
  return s;
}

// Swims like Brackenmoor but keeps the default walk, run and bite times.
CreatureSpec Duskwater() {
  CreatureSpec s;
  s.variant = ReskinGameType::Duskwater;
  s.capsuleRadius = 0.5f;
  s.capsuleHeight = 1.5f;
  s.mass = 38.0f;
  s.tuning.canSwim = true;
  s.tuning.canChangeModelPosForSwim = true;
  s.tuning.swimmingYPos = -0.4f;
  s.tuning.minYPos = 1.4f;
  s.cameraRestPos = {0.0f, 6.0f, -5.9f};
  s.bodyColor = Color::FromBytes(46, 66, 92);
  s.accentColor = Color::FromBytes(176, 200, 214);
  return s;
}

CreatureSpec Emberpeak() {
  CreatureSpec s;
  s.variant = ReskinGameType::Emberpeak;
  s.capsuleRadius = 0.4f;
  s.capsuleHeight = 1.2f;
  // The lightest of the six, only 1.4 above the 30.6 limit, which leaves little room to lower it
  // if high flight is ever switched on here.
  s.mass = 32.0f;
  s.tuning.canFly = true;
  s.tuning.canFlyOnWalk = true;
  s.tuning.flyingModelYPos = 1.5f;
  s.tuning.attackModelYPos = 0.4f;
  s.biteSeconds = 0.6f;
  s.cameraRestPos = {0.0f, 4.8f, -4.7f};
  s.bodyColor = Color::FromBytes(236, 92, 36);
  s.accentColor = Color::FromBytes(255, 214, 90);
  return s;
}

CreatureSpec Frostvale() {
  CreatureSpec s;
  s.variant = ReskinGameType::Frostvale;
  s.capsuleRadius = 0.55f;
  s.capsuleHeight = 1.8f;
  s.mass = 42.0f;
  s.runCycleSeconds = 0.55f;
  s.cameraRestPos = {0.0f, 7.2f, -7.0f};
  s.bodyColor = Color::FromBytes(210, 220, 232);
  s.accentColor = Color::FromBytes(120, 150, 190);
  s.eyeColor = Color::FromBytes(60, 140, 220);
  return s;
}

// The records are built once, on the first call, and live until the program ends, so references
// into them can be kept.
const std::array<CreatureSpec, kReskinGameTypeCount>& AllCreatures() {
  // The order must follow the values of ReskinGameType, because the lookup goes by index and does
  // not read the `variant` field. Swapping two entries would give each variant the other's body.
  static const std::array<CreatureSpec, kReskinGameTypeCount> records = {
      Amberfall(), Brackenmoor(), Cinderhollow(), Duskwater(), Emberpeak(), Frostvale(),
  };
  return records;
}

}  // namespace

const CreatureSpec& CreatureSpecFor(ReskinGameType variant) {
  const int i = static_cast<int>(variant);
  // A value outside 0 to 5 falls back to index 0, so 6 or -1 gives the Amberfall record instead of
  // reading past the array.
  return AllCreatures()[static_cast<size_t>(i >= 0 && i < kReskinGameTypeCount ? i : 0)];
}

}  // namespace wk::content
