#pragma once
// The normal enemies, one template per kind k at "NormalEnemies/Enemy_k" (k = 1..6, see
// enemy_specs.h), each built from primitive meshes and named after its kind ("Wolf": a battle
// level's starting message counts its enemies by these names):
//
//   <kind name>       layer "Enemy": Rigidbody (rotation frozen), BoxCollider around body and
//                     legs, Enemy, PhysicalIdleMovement, EnemyEatTransform, FloatingBar
//     model           Animator (the kind's controller), PlayerModel (event relay),
//                     RagdollSwitcher for kinds that fall as a ragdoll
//       Body          the first renderer (the enemy's visibility follows it); a ragdoll bone
//       Head, Leg_0..3
//     LineCastEnd     a point in front, for the in-front test
//     PickUpRefPoint  the point a carrier holds (at the head)
//     BloodEffect, DieEffect   particle effects, inactive
//
// The controllers are also registered as assets at "Animators/NormalEnemies/Enemy_k".
#include <string>

namespace wk {
class Engine;
class GameObject;
}  // namespace wk

namespace wk::content {

std::string EnemyTemplatePath(int kind);
// Registers the six templates and their controllers (the game layers must be named first).
void RegisterEnemyTemplates(Engine& engine);
// Builds enemy `kind` under `root` (what the template does).
void BuildEnemy(GameObject& root, int kind);

}  // namespace wk::content
