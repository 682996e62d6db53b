// The frame of the default world in play with 25 … 800 live enemies, beside raw Bullet holding the
// same terrain and bodies in the same run. Ours is the whole engine frame of 1/60 s: the gameplay
// scene with its HUD, an offline run started through the menu, the player, the food, boxes and
// trigger volumes, and the enemies placed awake and wandering where the camera sees them, each
// casting one slope ray per frame. The baseline steps the same bodies with the same wander and
// casts the same rays (support/raw_bullet_mirror.h). Also counted: heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/physical_idle_movement.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "support/alloc_counter.h"
#include "support/playing_world.h"
#include "support/ratio_main.h"
#include "support/raw_bullet_mirror.h"

namespace {

using namespace wk;

constexpr int kSizes[] = {25, 50, 100, 200, 400, 800};
constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 300;

// One ray down from the body's centre per frame, as a running enemy aligns itself to the slope.
class SlopeProbe : public Behaviour {
 public:
  Ref<Collider> body;
  float length = 1.0f;
  long hits = 0;

 protected:
  void Update() override {
    Collider* c = body.get();
    if (!c) return;
    RaycastHit hit;
    hits += Physics::Raycast(c->bounds().center, Vector3::down(), hit, length);
  }
};

float RayLength(const Enemy& e, const Collider& c) { return c.bounds().extents.y * (e.tuning.isSmall ? 10.0f : 5.0f); }

std::unique_ptr<bench::PlayingWorld> BuildWorld(int enemies) {
  auto w = std::make_unique<bench::PlayingWorld>();
  w->AddEnemies(enemies);
  for (Enemy* e : w->engine().FindObjectsOfType<Enemy>()) {
    if (e->IsFree()) continue;  // the pool's spare instances
    Collider* c = e->GetComponent<Collider>();
    auto* probe = e->gameObject().AddComponent<SlopeProbe>();
    probe->body = Ref<Collider>(c);
    probe->length = RayLength(*e, *c);
  }
  w->Frames(kWarmUpFrames);
  return w;
}

void BM_WorldFrame(benchmark::State& state) {
  auto w = BuildWorld(static_cast<int>(state.range(0)));
  const long before = bench::HeapAllocations();
  for (auto _ : state) w->Frame();
  const long allocations = bench::HeapAllocations() - before;
  state.counters["live"] = w->LiveEnemies();
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_RawBulletSameWorld(benchmark::State& state) {
  auto w = BuildWorld(static_cast<int>(state.range(0)));
  std::vector<bench::RawBulletMirror::Wanderer> wanderers;
  for (Enemy* e : w->engine().FindObjectsOfType<Enemy>()) {
    auto* idle = e->GetComponent<PhysicalIdleMovement>();
    Collider* c = e->GetComponent<Collider>();
    if (e->IsFree() || !idle || !c) continue;
    wanderers.push_back(
        {e->GetComponent<Rigidbody>(), idle->speed * Time::fixedDeltaTime(), idle->moveDistance, RayLength(*e, *c)});
  }
  bench::RawBulletMirror raw(w->engine(), wanderers);
  state.counters["live"] = static_cast<double>(wanderers.size());
  w.reset();  // only the raw world runs
  for (int i = 0; i < kWarmUpFrames; ++i) raw.Frame(bench::PlayingWorld::kFrame);
  for (auto _ : state) raw.Frame(bench::PlayingWorld::kFrame);
  state.counters["objects"] = raw.objectCount();
}

struct Registration {
  Registration() {
    for (int n : kSizes) {
      benchmark::RegisterBenchmark("BM_WorldFrame", BM_WorldFrame)
          ->Arg(n)
          ->Iterations(kTimedFrames)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark("BM_RawBulletSameWorld", BM_RawBulletSameWorld)
          ->Arg(n)
          ->Iterations(kTimedFrames)
          ->Unit(benchmark::kMicrosecond);
      const std::string size = std::to_string(n);
      bench::RatioPairs().emplace_back("BM_WorldFrame/" + size + "/iterations:" + std::to_string(kTimedFrames),
                                       "BM_RawBulletSameWorld/" + size + "/iterations:" + std::to_string(kTimedFrames));
    }
  }
} registration;

}  // namespace

WK_BENCH_MAIN()
