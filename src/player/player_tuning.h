#pragma once
// PlayerTuning: what makes one variant's creature move and reach as it does, apart from the
// creature's run state. The variant's creature record carries one and the player template
// copies it onto HxPlayer in one assignment.
namespace wk {

struct PlayerTuning {
  // Reach.
  float sphereRadius = 30.0f;  // the family call's enemy search
  float attackRadius = 5.0f;   // the bite sphere; spells reach a multiple of it
  float runningVolume = 0.2f;  // the movement loop's own level

  // Heights of the model inside the root, and of the root itself.
  float groundedModelYPos = 0.04f;  // replaced at start by the model's local Y
  float flyingModelYPos = 0.0f;
  float attackModelYPos = 0.5f;
  float highFlyingYAddPos = 45.0f;  // how far the fly button lifts it without a roof
  float deathModelYPos = 0.0f;
  float swimmingYPos = 0.0f;
  float minYPos = 0.0f;  // lowest world Y on water

  // Capabilities.
  bool canFly = false;        // lifts its model while moving forward
  bool canFlyOnWalk = false;  // flies at walking pace too
  bool canHighFly = false;    // the fly button takes it up to a roof or a fixed height
  bool canSwim = false;       // swims on water: swimming height, loop and animation
  bool canChangeModelPosForSwim = false;
  bool canChangeModelPosOnDeath = false;
};

}  // namespace wk
