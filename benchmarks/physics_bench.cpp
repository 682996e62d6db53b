// Six seconds of a falling pile (300 fixed steps of 0.02 s) with 50, 200 and 800 dynamic bodies,
// boxes and balls dropped onto a ground slab and a heightfield, long enough for the pile to come
// to rest and fall asleep: our physics layer (scene sync, pose write-back, contact tracking)
// beside raw Bullet stepping the same bodies in the same run. The raw world's ground and terrain
// are asleep, as Bullet keeps its own static bodies.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/engine.h"
#include "support/ratio_main.h"

namespace {

using namespace wk;

constexpr int kStepsPerRun = 300;
constexpr float kStep = 0.02f;
// 33 samples span 32 cells, so 16 units of terrain give a spacing of 0.5.
constexpr int kTerrainSamples = 33;
constexpr float kTerrainSize = 16.0f;

// The shared scene description: where body i starts, whether it is a box, and the terrain heights.
Vector3 StartOf(int i) {
  // Bodies fill layers of 10 by 10, spaced 1.5 apart and 1.2 between layers, so none overlap at
  // the start. Body 137 is number 37 of layer 1: x = -7.5 + 1.5 * 7 = 3, y = 3.2, z = -7.5 + 1.5 *
  // 3 = -3.
  const int layer = i / 100, inLayer = i % 100;
  return {-7.5f + 1.5f * static_cast<float>(inLayer % 10), 2.0f + 1.2f * static_cast<float>(layer),
          -7.5f + 1.5f * static_cast<float>(inLayer / 10)};
}
bool IsBox(int i) { return i % 2 == 0; }
std::vector<float> TerrainHeights() {
  std::vector<float> h;
  for (int z = 0; z < kTerrainSamples; ++z) {
    // Heights stay within 0.1 and 0.9, as the wave adds at most 0.4 either way.
    for (int x = 0; x < kTerrainSamples; ++x) h.push_back(0.5f + 0.4f * std::sin(0.7f * x) * std::cos(0.5f * z));
  }
  return h;
}

// A body that listens to its contacts, to price the callback path too.
class Listener : public Behaviour {
 public:
  int contacts = 0;

 protected:
  void OnCollisionEnter(const Collision&) override { ++contacts; }
  void OnCollisionStay(const Collision&) override { ++contacts; }
};

// The scene built through our physics layer. The engine must be declared before the world
// reference, whose initialiser adds the system to it.
struct LayerScene {
  Engine engine;
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();

  LayerScene(int bodies, bool listeners) {
    GameObject* ground = engine.CreateGameObject("ground");
    // The slab covers x from -16 to 0 with its top at y = 0; the terrain takes over from x = 0 to
    // 16. The grid of bodies straddles that seam, so both kinds of ground are exercised.
    ground->transform().SetPosition({-8, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->set_size({16, 1, 32});
    auto hf = std::make_shared<Heightfield>(kTerrainSamples, kTerrainSamples, kTerrainSize, kTerrainSize);
    hf->SetHeights(TerrainHeights());
    GameObject* terrain = engine.CreateGameObject("terrain");
    // Lowering by 0.9 brings the terrain's surface between -0.8 and 0, so it does not rise above
    // the slab.
    terrain->transform().SetPosition({0, -0.9f, -8});
    terrain->AddComponent<TerrainCollider>()->set_heightfield(hf);
    for (int i = 0; i < bodies; ++i) {
      GameObject* go = engine.CreateGameObject("body");
      go->transform().SetPosition(StartOf(i));
      if (IsBox(i)) {
        go->AddComponent<BoxCollider>()->set_size({0.8f, 0.8f, 0.8f});
      } else {
        go->AddComponent<SphereCollider>()->set_radius(0.4f);
      }
      go->AddComponent<Rigidbody>();
      if (listeners) go->AddComponent<Listener>();
    }
    world.SyncTransforms();  // build the Bullet side outside the timed part
  }
};

// The same scene in plain Bullet; sizes, places and heights must be kept in step with LayerScene.
// Member order matters: the world holds pointers to the four objects declared before it, and the
// terrain shape reads the heights vector in place, so that vector must outlive it and never be
// resized.
struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet takes half extents, so 8, 0.5 and 16 match the layer's 16 by 1 by 32 slab.
  btBoxShape groundShape{btVector3(8, 0.5f, 16)};
  std::vector<float> heights = TerrainHeights();
  std::unique_ptr<btHeightfieldTerrainShape> terrainShape;
  btBoxShape boxShape{btVector3(0.4f, 0.4f, 0.4f)};
  btSphereShape ballShape{0.4f};
  btCollisionObject ground, terrain;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit RawScene(int count) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bounding boxes are refreshed for active objects only, which is why the static ones are put
    // to sleep below.
    world.setForceUpdateAllAabbs(false);
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-8, -0.5f, 0)));
    ground.setFriction(0.6f);
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ground.forceActivationState(ISLAND_SLEEPING);
    // Static objects are set to collide with everything except other static ones.
    world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    float lo = *std::min_element(heights.begin(), heights.end()), hi = *std::max_element(heights.begin(), heights.end());
    terrainShape = std::make_unique<btHeightfieldTerrainShape>(kTerrainSamples, kTerrainSamples, heights.data(), lo, hi, 1, false);
    const float spacing = kTerrainSize / (kTerrainSamples - 1);
    // Bullet's grid has one unit between samples; scaling x and z by 0.5 gives the 16-unit width,
    // while heights stay as they are.
    terrainShape->setLocalScaling(btVector3(spacing, 1, spacing));
    terrainShape->buildAccelerator();
    terrain.setCollisionShape(terrainShape.get());
    // Bullet centres a heightfield on its own origin, halfway between the lowest and highest
    // sample. The shift by half the size and by (lo + hi) / 2 puts its corner at (0, -0.9, -8),
    // where the layer's terrain stands.
    terrain.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kTerrainSize / 2, -0.9f + (lo + hi) / 2, -8 + kTerrainSize / 2)));
    terrain.setFriction(0.6f);
    terrain.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    terrain.forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&terrain, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    for (int i = 0; i < count; ++i) {
      // All bodies share these two shapes, so shape memory does not grow with the count.
      btCollisionShape* shape = IsBox(i) ? static_cast<btCollisionShape*>(&boxShape) : &ballShape;
      btVector3 inertia;
      shape->calculateLocalInertia(1.0f, inertia);
      // Without a motion state the body starts from m_startWorldTransform, and Bullet has no pose
      // to write back; that leaves the write-back as part of the layer's cost.
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
      info.m_friction = 0.6f;
      info.m_angularDamping = 0.05f;
      const Vector3 p = StartOf(i);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      auto body = std::make_unique<btRigidBody>(info);
      body->setSleepingThresholds(0.1f, 0.1f);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
  }
  // Bodies are declared after the world and so destroyed before it. Taking everything out first
  // keeps the world from reaching freed objects in its own destructor.
  ~RawScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&terrain);
    world.removeCollisionObject(&ground);
  }
};

// Each iteration plays a whole episode on a fresh scene, since a pile that has come to rest would
// be cheaper to step. Building and destroying the scene happen with the timer paused.
template <typename Scene, typename StepFn>
void RunEpisodes(benchmark::State& state, StepFn step, bool listeners) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = [&] {
      // Resolved at compile time, so the lambda has a single return type and RawScene needs no
      // listeners parameter.
      if constexpr (std::is_same_v<Scene, LayerScene>) {
        return std::make_unique<LayerScene>(n, listeners);
      } else {
        (void)listeners;
        return std::make_unique<RawScene>(n);
      }
    }();
    state.ResumeTiming();
    for (int s = 0; s < kStepsPerRun; ++s) step(*scene);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kStepsPerRun);  // items = physics steps
  state.counters["bodies"] = n;
}

void BM_LayerStep(benchmark::State& state) {
  RunEpisodes<LayerScene>(state, [](LayerScene& s) { s.world.Step(kStep); }, false);
}
void BM_LayerStepWithListeners(benchmark::State& state) {
  RunEpisodes<LayerScene>(state, [](LayerScene& s) { s.world.Step(kStep); }, true);
}
void BM_RawBulletStep(benchmark::State& state) {
  // Zero substeps makes Bullet advance by exactly the given time in one step, without accumulating
  // or interpolating, to match one Step of the layer.
  RunEpisodes<RawScene>(state, [](RawScene& s) { s.world.stepSimulation(kStep, 0, kStep); }, false);
}

BENCHMARK(BM_LayerStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerStepWithListeners)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBulletStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

WK_BENCH_RATIO("BM_LayerStep/50", "BM_RawBulletStep/50");
WK_BENCH_RATIO("BM_LayerStep/200", "BM_RawBulletStep/200");
WK_BENCH_RATIO("BM_LayerStep/800", "BM_RawBulletStep/800");
// The raw side has no callbacks, so these pairs include the cost of delivering contacts to the
// listeners.
WK_BENCH_RATIO("BM_LayerStepWithListeners/50", "BM_RawBulletStep/50");
WK_BENCH_RATIO("BM_LayerStepWithListeners/200", "BM_RawBulletStep/200");
WK_BENCH_RATIO("BM_LayerStepWithListeners/800", "BM_RawBulletStep/800");

}  // namespace

WK_BENCH_MAIN()
