// Frame cost of the open world with 25, 100 and 400 live enemies (placed, awake and wandering
// on the terrain, sensing and steering each physics step) beside the same world with none,
// measured in the same run. One engine frame of 1/60 s each: physics, the enemies' updates,
// animators and the visibility pass.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/enemies/enemy_templates.h"
#include "content/sounds/sound_registration.h"
#include "content/world/game_layers.h"
#include "content/world/world_builder.h"
#include "enemies/enemy.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/visibility_system.h"
#include "platform/scene/engine.h"
#include "platform/storage/memory_prefs_store.h"
#include "platform/storage/player_prefs.h"
#include "support/ratio_main.h"

namespace {

using namespace wk;

constexpr double kFrame = 1.0 / 60.0;

struct World {
  MemoryPrefsStore prefs;
  std::unique_ptr<Engine> engine;
};

std::unique_ptr<World> BuildWorld(int enemies) {
  auto w = std::make_unique<World>();
  PlayerPrefs::Install(&w->prefs);
  w->engine = std::make_unique<Engine>();
  Engine& engine = *w->engine;
  engine.AddSystem<PhysicsWorld>();
  VisibilitySystem::Install(engine);
  content::RegisterGameLayers();
  content::RegisterSounds(engine.resources());
  content::RegisterEnemyTemplates(engine);
  content::WorldParts parts;
  engine.Build([&] {
    parts = content::BuildWorld(1);
    GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 60, -200});
    cam->transform().SetEulerAngles({20, 0, 0});
  });
  // A grid of land kinds over the middle of the world, away from the lakes' centres.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(enemies))));
  for (int i = 0; i < enemies; ++i) {
    const float x = -120.0f + 240.0f * static_cast<float>(i % side) / static_cast<float>(side);
    const float z = -120.0f + 240.0f * static_cast<float>(i / side) / static_cast<float>(side);
    const int kind = 1 + i % 4;
    GameObject* go = engine.Instantiate(content::EnemyTemplatePath(kind), {x, parts.GroundHeight(x, z) + 3.0f, z},
                                        Quaternion::identity());
    Enemy* e = go->GetComponent<Enemy>();
    e->Reset();
    e->Init();
    e->OnRendererVisible();  // live: awake wherever the camera looks
  }
  for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
  return w;
}

void BM_WorldFrame(benchmark::State& state) {
  auto w = BuildWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) w->engine->Frame(kFrame);
  state.counters["enemies"] = static_cast<double>(state.range(0));
  w->engine.reset();
  PlayerPrefs::Install(nullptr);
}

BENCHMARK(BM_WorldFrame)->Arg(0)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

WK_BENCH_RATIO("BM_WorldFrame/25", "BM_WorldFrame/0");
WK_BENCH_RATIO("BM_WorldFrame/100", "BM_WorldFrame/0");
WK_BENCH_RATIO("BM_WorldFrame/400", "BM_WorldFrame/0");

}  // namespace

WK_BENCH_MAIN()
