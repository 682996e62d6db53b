/*
 * Extends the gameplay scene with physics, silent clips and player templates, then puts the run
 * under way. Tests lay out ground with the builders, call SpawnPlayer, which fills the creature
 * pointers, and step frames with RunUntil. Those pointers are null until a spawn succeeds.
 */
#include "support/player_fixture.h"

#include <vector>

#include "content/creatures/player_templates.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/heightfield.h"
#include "platform/physics/terrain_collider.h"

namespace wk::test {
namespace {

std::shared_ptr<AudioClip> Silent(const std::string& name, double seconds) {
  constexpr int kRate = 1000;
  // Mono samples, zero-initialized and therefore silent. The half rounds the count: 0.4 s at 1000
  // samples per second gives 400.
  return AudioClip::Create(name, kRate, 1, std::vector<float>(static_cast<size_t>(seconds * kRate + 0.5)));
}

void RegisterCreatureClips(ResourceRegistry& r) {
  for (const char* n : {"Player-Start1", "Player-Start2", "Player-Start3"}) r.RegisterAsset<AudioClip>(std::string("Sounds/Start/") + n, Silent(n, 1.0));
  for (const char* n : {"Player-Attack1", "Player-Attack2"}) r.RegisterAsset<AudioClip>(std::string("Sounds/Attack/") + n, Silent(n, 0.4));
  r.RegisterAsset<AudioClip>("Sounds/Call/Player-Call-Sound_1", Silent("Player-Call-Sound_1", 0.5));
  for (const char* n : {"PlayerRunning", "Player-Death", "Player-Jump", "Player-Flying", "Player-Swim", "Player-Eat-Sound",
                        "Player-Food-Pickup", "Player-Food-Drop", "Player-Fire-Sound"}) {
    r.RegisterAsset<AudioClip>(std::string("Sounds/") + n, Silent(n, 0.8));
  }
}

}  // namespace

PlayerFixture::PlayerFixture() {
  // The physics world, clips and templates are all registered before any test can spawn a
  // creature.
  world = &engine.AddSystem<PhysicsWorld>(engine);
  RegisterCreatureClips(engine.resources());
  content::RegisterPlayerTemplates(engine);
  StartRun();
}

void PlayerFixture::StartRun() {
  menu->SetActive(false);
  hud->gameObject().SetActive(true);
  gc->state = Constants::kGameStateStarted;
}

GameObject* PlayerFixture::Slab(const std::string& name, const std::string& tag, Vector3 centre, Vector3 size) {
  GameObject* go = engine.CreateGameObject(name);
  go->set_tag(tag);
  go->transform().SetPosition(centre);
  go->AddComponent<BoxCollider>()->set_size(size);
  return go;
}

GameObject* PlayerFixture::FlatHeightfield(float height) {
  // 33 samples a side make 32 cells, so a 64-unit square has cells 2 units wide.
  auto heights = std::make_shared<Heightfield>(33, 33, 64.0f, 64.0f);
  heights->SetHeights(std::vector<float>(33 * 33, height));
  GameObject* go = engine.CreateGameObject("Terrain");
  go->set_tag("Terrain");
  // The field extends from its corner, so shifting it by half its size centres it on the origin.
  go->transform().SetPosition({-32.0f, 0.0f, -32.0f});
  go->AddComponent<TerrainCollider>()->set_heightfield(heights);
  return go;
}

GameObject* PlayerFixture::SpawnPoint(Vector3 at) {
  GameObject* go = engine.CreateGameObject("SpawnPoint");
  go->transform().SetPosition(at);
  return go;
}

HxPlayer* PlayerFixture::SpawnPlayer(Vector3 at, ReskinGameType variant, const std::function<void(HxPlayer&)>& tune) {
  // Replacing the list with a single point leaves the controller no other place to spawn.
  gc->spawnPoints = {Ref<GameObject>(SpawnPoint(at))};
  gc->CurrentSkin = variant;
  gc->InitializePlayer();
  player = run->player.get();
  // When no creature was made the component pointers keep their earlier values, so tests should
  // check the result.
  if (!player) return nullptr;
  if (tune) tune(*player);
  actions = player->GetComponent<PlayerActions>();
  controller = player->GetComponent<OfflinePlayerController>();
  body = player->GetComponent<Rigidbody>();
  // The flags set by tune are in place before this frame, in which the creature starts.
  Frames(1);
  animator = player->animator();
  return player;
}

bool PlayerFixture::RunUntil(const std::function<bool()>& done, double seconds) {
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  // The condition is checked before each frame and once more after the last. For 0.5 s that is 30
  // frames and up to 31 checks; zero seconds still checks once.
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

std::string PlayerFixture::AnimatorState() const {
  return animator ? animator->GetCurrentAnimatorStateInfo(0).name : "";
}

}  // namespace wk::test
