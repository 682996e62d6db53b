// The game as the headless executable runs it (app's GameSession on a fresh data directory):
//   - boot to the first frame, the process's first boot as a player's launch is, beside the bare
//     floor of any boot: opening the same SQLite preference file and building a Bullet world
//     with the default world's heightfield;
//   - 600 s of game time on the default world with the built-in autopilot playing and without it
//     (the menu showing, the world paused behind it), as game seconds per wall second, beside raw
//     Bullet stepping the same terrain and bodies (the world as the run starts) for 600 s;
//   - heap allocations per frame over each run, and over its second half alone (the scene long
//     built: what play itself allocates).
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/world/height_map.h"
#include "content/world/terrain_generator.h"
#include "content/world/world_builder.h"
#include "game_session.h"
#include "gameflow/game_controller.h"
#include "support/alloc_counter.h"
#include "support/playing_world.h"
#include "support/ratio_main.h"
#include "support/raw_bullet_mirror.h"

namespace {

using namespace wk;
using Clock = std::chrono::steady_clock;

constexpr double kRunSeconds = 600.0;
constexpr double kFrame = 1.0 / 60.0;

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/wk-bench-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

app::Options RunOptions(const TempDir& dir, bool autopilot) {
  app::Options o;
  o.headless = true;
  o.autopilot = autopilot;
  o.seconds = kRunSeconds;
  o.dataDir = dir.path();
  o.seed = 1;
  return o;
}

void BM_BootToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    TempDir dir;
    app::GameSession session(RunOptions(dir, false));
    session.Boot();
    session.Frame(kFrame);
    state.PauseTiming();
    session.Shutdown();
    state.ResumeTiming();
  }
}

void BM_BaselineRawBoot(benchmark::State& state) {
  const content::TerrainPlan plan = content::DefaultWorldPlan();
  for (auto _ : state) {
    TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() + "/prefs.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                 "SELECT key, type, value FROM prefs;",
                 nullptr, nullptr, nullptr);
    content::HeightMap map = content::GenerateTerrain(plan, 1);
    std::vector<float>& heights = map.heights;
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btHeightfieldTerrainShape shape(map.resolution, map.resolution, heights.data(), *lo, *hi, 1, false);
    shape.setLocalScaling(btVector3(map.cell(), 1, map.cell()));
    shape.buildAccelerator();
    btCollisionObject terrain;
    terrain.setCollisionShape(&shape);
    world.addCollisionObject(&terrain);
    world.stepSimulation(0.02f, 0, 0.02f);
    world.removeCollisionObject(&terrain);
    sqlite3_close(db);
  }
}

void RunSession(benchmark::State& state, bool autopilot) {
  double wall = 0.0;
  long frames = 0;
  long allocations = 0;
  long lateAllocations = 0;  // in the second half, long after the scene was built
  for (auto _ : state) {
    state.PauseTiming();
    TempDir dir;
    app::GameSession session(RunOptions(dir, autopilot));
    session.Boot();
    session.Frame(kFrame);
    state.ResumeTiming();
    const long before = bench::HeapAllocations();
    const Clock::time_point start = Clock::now();
    session.RunHeadless(kRunSeconds / 2);
    const long halfway = bench::HeapAllocations();
    session.RunHeadless(kRunSeconds / 2);
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    allocations += bench::HeapAllocations() - before;
    lateAllocations += bench::HeapAllocations() - halfway;
    frames += static_cast<long>(kRunSeconds * 60.0 + 0.5);
    state.PauseTiming();
    if (autopilot) {
      const app::Autopilot& bot = *session.autopilot();
      state.counters["kills"] = bot.kills();
      state.counters["alive"] = bot.causeOfDeath().empty();
    }
    session.Shutdown();
    state.ResumeTiming();
  }
  state.counters["game s/wall s"] = kRunSeconds * static_cast<double>(state.iterations()) / wall;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["allocs/frame late"] = 2.0 * static_cast<double>(lateAllocations) / static_cast<double>(frames);
}

void BM_HeadlessRunWithAutopilot(benchmark::State& state) { RunSession(state, true); }
void BM_HeadlessRunMenuShowing(benchmark::State& state) { RunSession(state, false); }

void BM_BaselineRawBulletSameWorld(benchmark::State& state) {
  double wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<bench::PlayingWorld>();
    bench::RawBulletMirror raw(world->engine(), {});
    world.reset();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    for (long i = 0; i < static_cast<long>(kRunSeconds * 60.0 + 0.5); ++i) raw.Frame(kFrame);
    wall += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["game s/wall s"] = kRunSeconds * static_cast<double>(state.iterations()) / wall;
}

}  // namespace

// Boot first: later boots in the process find the sounds already made.
BENCHMARK(BM_BootToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineRawBoot)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessRunWithAutopilot)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessRunMenuShowing)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineRawBulletSameWorld)->Iterations(1)->Unit(benchmark::kMillisecond);

WK_BENCH_RATIO("BM_BootToFirstFrame/iterations:1", "BM_BaselineRawBoot/iterations:5");
WK_BENCH_RATIO("BM_HeadlessRunWithAutopilot/iterations:1", "BM_BaselineRawBulletSameWorld/iterations:1");
WK_BENCH_RATIO("BM_HeadlessRunMenuShowing/iterations:1", "BM_BaselineRawBulletSameWorld/iterations:1");

WK_BENCH_MAIN()
