/*
 * Creates the enemy generator with its settings, its pool container and its trigger volume. The
 * objects hang under one root, and the generator is returned for the caller to start.
 */
#include "content/enemies/enemy_population.h"

#include "content/enemies/enemy_templates.h"
#include "enemies/enemy_generator.h"
#include "enemies/player_sensing_volume.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"

namespace wk::content {
namespace {

// How many pooled instances of each kind 1..6 the world holds.
constexpr int kPoolCounts[] = {5, 5, 3, 5, 2, 3};

// A trigger needs no physical push, so its body is kinematic and free of gravity. The
// ignore-raycast layer keeps the large sphere from blocking ray tests that skip that layer.
PlayerSensingVolume* BuildSensingVolume(GameObject& parent) {
  GameObject* go = GameObject::Create("EnemyGeneratorTrigger", &parent.transform());
  go->set_tag(PlayerSensingVolume::kTag);
  go->set_layer(Physics::kIgnoreRaycastLayer);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->set_isKinematic(true);
  rb->set_useGravity(false);
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->set_radius(kSensingRadius);
  sphere->set_isTrigger(true);
  return go->AddComponent<PlayerSensingVolume>();
}

}  // namespace

EnemyGenerator* BuildEnemyPopulation() {
  GameObject* root = GameObject::Create("EnemyGenerator");
  auto* gen = root->AddComponent<EnemyGenerator>();
  gen->enemyPool = Ref<GameObject>(GameObject::Create("EnemyPool", &root->transform()));
  // Kinds count from 1 and the table from 0, so kind 5 takes entry 4, a count of 2. A new kind
  // needs a longer table and a higher loop limit.
  for (int kind = 1; kind <= 6; ++kind) gen->enemiesData.push_back({EnemyTemplatePath(kind), kPoolCounts[kind - 1]});
  gen->placementDifference = kPlacementDifference;
  gen->enemyPlacementLayer = LayerMask::GetMask("Terrain", "Water");
  gen->sensingVolume = Ref<PlayerSensingVolume>(BuildSensingVolume(*root));
  return gen;
}

}  // namespace wk::content
