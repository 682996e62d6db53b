#pragma once
// The tuning of each variant's player creature: body, capabilities, model heights, animation
// pace, the follow camera's poses and the colours its meshes take. One record per variant,
// so the variant records refer to the creature by its variant.
#include "common/constants.h"
#include "platform/math/vector3.h"
#include "platform/render/color.h"
#include "player/player_tuning.h"

namespace wk::content {

struct CreatureSpec {
  ReskinGameType variant = ReskinGameType::Amberfall;

  // Body: the capsule stands on the root's origin.
  float capsuleRadius = 0.5f;
  float capsuleHeight = 2.0f;
  float mass = 40.0f;  // above 30.6, so the glide's lift of 300 still lets a high flyer sink

  // Reach, heights and capabilities, copied onto the creature as they stand.
  PlayerTuning tuning;

  // Animation pace: seconds per walk and run cycle, and the length of a bite.
  float walkCycleSeconds = 1.0f;
  float runCycleSeconds = 0.6f;
  float biteSeconds = 0.8f;

  // Follow camera, in the creature's root space. At rest it sits 4 body heights up and 3.9 back,
  // looking down past the creature's head, so the ground a body length ahead of the snout (the
  // body it eats, an enemy in front) shows over it.
  Vector3 cameraRestPos{0.0f, 6.4f, -6.2f};
  Vector3 cameraRestAngles{22.0f, 0.0f, 0.0f};
  Vector3 cameraStartPos{0.0f, 8.0f, 14.0f};
  Vector3 cameraStartAngles{25.0f, 180.0f, 0.0f};

  // Colours for the meshes that are added to the model.
  Color bodyColor = Color::gray();
  Color accentColor = Color::white();
  Color eyeColor = Color::black();
};

// The record of a variant.
const CreatureSpec& CreatureSpecFor(ReskinGameType variant);

}  // namespace wk::content
