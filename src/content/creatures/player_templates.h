#pragma once
// The player creatures, one template per variant at "<Variant>/Player":
//
//   <Variant>             tag "Player", layer "Player": Rigidbody (rotation frozen), CapsuleCollider,
//                         AudioListener, HxPlayer, PlayerActions, OfflinePlayerController
//     model               Animator (the variant's controller), PlayerModel, RagdollSwitcher
//       Body, Head        ragdoll bones (kinematic bodies, colliders off until death) carrying
//                         the creature's meshes (body, head, snout, eyes, tail) in its colours
//       ThrowHand, Face (BreathFire), FoodPickup, FoodDrop, EffectHitTarget
//     AttackCheckCollider tag "AttackCheckCollider": a trigger sphere on a kinematic body of its
//                         own that enemies sense; the camera's orbit centre
//     TargetHead          what the intro camera looks at
//     FeetSmoke           smoke shown on lava
//     Effects             the creature's effects holder: launch flashes, lightning visual
//                         (spell_templates.h); the spell templates and the invincibility
//                         material are set on HxPlayer
//
// The controllers are also registered as assets at "Animators/<Variant>/Player".
#include <string>

#include "common/constants.h"

namespace wk {
class Engine;
class GameObject;
}  // namespace wk

namespace wk::content {

inline constexpr int kPlayerLayer = 8;
inline constexpr const char* kPlayerLayerName = "Player";

std::string PlayerTemplatePath(ReskinGameType variant);
// Names the player layer (once) and registers the six templates and their controllers.
void RegisterPlayerTemplates(Engine& engine);
// Builds the creature of `variant` under `root` (what the template does).
void BuildPlayerCreature(GameObject& root, ReskinGameType variant);

}  // namespace wk::content
