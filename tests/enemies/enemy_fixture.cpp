/*
 * Sets up the world that the enemy tests run in, then offers helpers that take an enemy through
 * its life one stage at a time. Pooled makes a hidden instance, Place puts one above the ground
 * and runs its Init, and PlaceAwake also reports it visible. They share the generator, whose count
 * Place raises by hand. The generator's own Init is left to the tests that want a running
 * population.
 */
#include "enemy_fixture.h"

#include <string>

#include "content/enemies/enemy_templates.h"
#include "content/sounds/sound_paths.h"
#include "content/world/game_layers.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "world/water.h"

namespace wk::test {
namespace {

void RegisterEnemyClips(ResourceRegistry& r) {
  namespace p = content::sound_paths;
  for (const char* path : {p::kEnemyAttack, p::kEnemyDeath, p::kEnemyHurt, p::kEnemyRoar, p::kEnemySpit}) {
    r.RegisterAsset<AudioClip>(path, AudioClip::Create(path, 1000, 1, std::vector<float>(500)));
  }
}

}  // namespace

// Layers, clips and templates are registered before anything is built from them. The generator's
// pool, mask and sensing volume are set before JoinRun and the first frame, so code running there
// finds them.
EnemyFixture::EnemyFixture() {
  content::RegisterGameLayers();
  RegisterEnemyClips(engine.resources());
  content::RegisterEnemyTemplates(engine);
  ground = Ground(0.0f);

  GameObject* root = engine.CreateGameObject("EnemyGenerator");
  generator = root->AddComponent<EnemyGenerator>();
  generator->enemyPool = Ref<GameObject>(engine.CreateGameObject("EnemyPool", &root->transform()));
  generator->placementDifference = 20.0f;
  generator->enemyPlacementLayer = kPlacementMask;
  GameObject* volume = engine.CreateGameObject("EnemyGeneratorTrigger");
  volume->set_tag(PlayerSensingVolume::kTag);
  volume->set_layer(Physics::kIgnoreRaycastLayer);
  auto* rb = volume->AddComponent<Rigidbody>();
  // Kinematic and without gravity, the volume stays at the height it is given instead of falling.
  rb->set_isKinematic(true);
  rb->set_useGravity(false);
  auto* sphere = volume->AddComponent<SphereCollider>();
  sphere->set_radius(20.0f);
  sphere->set_isTrigger(true);
  volume->transform().SetPosition({0, -500, 0});  // out of the way until it follows someone
  sensing = volume->AddComponent<PlayerSensingVolume>();
  generator->sensingVolume = Ref<PlayerSensingVolume>(sensing);
  run->enemies = Ref<EnemyGenerator>(generator);
  JoinRun(*root);
  Frames(1);
}

Enemy* EnemyFixture::Pooled(int kind) {
  GameObject* go = InstantiateInRun(run, content::EnemyTemplatePath(kind), Vector3::zero(), Quaternion::identity(),
                                    &generator->enemyPool->transform());
  Enemy* e = go->GetComponent<Enemy>();
  e->Reset();
  e->EnableComponents(false, false);
  go->SetActive(false);
  return e;
}

Enemy* EnemyFixture::Place(int kind, Vector3 at, bool counted) {
  Enemy* e = Pooled(kind);
  // Starts 3 above the target, leaving Init room to drop the enemy onto the surface.
  e->transform().SetPosition(at + Vector3{0.0f, 3.0f, 0.0f});
  // Count and flag go up together, before Init: Init may remove the enemy at once, and that
  // removal has to take the count back.
  if (counted) {
    ++generator->totalEnemies;
    e->isCountedInPopulation = true;
  }
  e->gameObject().SetActive(true);
  e->Init();
  return e;
}

Enemy* EnemyFixture::PlaceAwake(int kind, Vector3 at, bool counted) {
  Enemy* e = Place(kind, at, counted);
  e->OnRendererVisible();
  return e;
}

HxPlayer* EnemyFixture::Creature(Vector3 at) {
  HxPlayer* p = SpawnPlayer(at);
  AllowMovement();
  return p;
}

GameObject* EnemyFixture::Lake(Vector3 centre, float size) {
  GameObject* lake = Slab("Lake", "Water", centre, {size, 0.5f, size});
  // Layer 4 is one of the bits in kPlacementMask, so placement can find the lake.
  lake->set_layer(4);
  lake->AddComponent<Water>();
  return lake;
}

}  // namespace wk::test
