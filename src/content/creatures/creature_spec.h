#pragma once
// The tuning of each variant's player creature: body, capabilities, model heights, animation
// pace, the follow camera's poses and the colours its meshes take. One record per variant,
// so the variant records refer to the creature by its variant.
#include "common/constants.h"
#include "platform/math/vector3.h"
#include "platform/render/color.h"

namespace wk::content {

struct CreatureSpec {
  ReskinGameType variant = ReskinGameType::Amberfall;

  // Body: the capsule stands on the root's origin.
  float capsuleRadius = 0.5f;
  float capsuleHeight = 2.0f;
  float mass = 40.0f;  // above 30.6, so the glide's lift of 300 still lets a high flyer sink

  // Capabilities.
  bool canFly = false;         // lifts its model while moving forward
  bool canHighFly = false;     // the fly button takes it up to a roof or a fixed height
  bool canFlyOnWalk = false;   // flies at walking pace too
  bool canSwim = false;        // swims on water: swimming height, loop and animation
  bool canChangeModelPosForSwim = false;
  bool canChangeModelPosOnDeath = false;

  // Heights of the model inside the root, and of the root itself.
  float groundedModelYPos = 0.04f;
  float flyingModelYPos = 0.0f;
  float attackModelYPos = 0.5f;
  float swimmingYPos = 0.0f;
  float deathModelYPos = 0.0f;
  float highFlyingYAddPos = 45.0f;
  float minYPos = 0.0f;  // lowest world Y on water (the world's water surface is at y = 2)

  // Reach.
  float attackRadius = 5.0f;
  float sphereRadius = 30.0f;
  float runningVolume = 0.2f;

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
