#pragma once
// The creature's spells as authored objects:
//
//   Fireball / IceBall     Rigidbody (kinematic until thrown, mass 2, no spin), BoxCollider (off
//                          until thrown), MagicBall
//     FireballEffect       the glowing ball and its trail
//     ExplosionEffect      hidden until the ball explodes
//   PlasmaShot / PoisonShot  kinematic Rigidbody without gravity, a trigger box that reaches down
//                          to the ground in front of the creature (so small prey are hit too),
//                          ShootParticleEffect with its hit burst
//     Effect               the visual child
//   Lightning              Propeller with its sparks
//   Effects (under the creature's root)  EffectsHandler with the feet smoke, the two launch
//                          flashes and the lightning visual
#include <memory>

#include "platform/scene/template.h"

namespace wk {
class EffectsHandler;
class GameObject;
class HxPlayer;
class Material;
}  // namespace wk

namespace wk::content {

Template FireballTemplate();
Template IceBallTemplate();
Template PlasmaTemplate();
Template PoisonTemplate();
Template LightningVisualTemplate();
std::shared_ptr<Material> InvincibilityMaterial();

// The creature's effects holder "Effects" under `root`, holding `feetSmoke`.
EffectsHandler& AddCreatureEffects(GameObject& root, GameObject& feetSmoke);
// The spell templates and the invincibility material of a creature.
void WireSpells(HxPlayer& p);

}  // namespace wk::content
