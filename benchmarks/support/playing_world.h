#pragma once
// The gameplay scene of the default world with an offline run started through the menu, the way
// a player starts one, for benchmarks that price the game as it plays. Preferences live in
// memory. The population's own placement is stopped so a benchmark decides how many enemies
// live; AddEnemies places them awake and wandering where an overview camera sees them all.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/run_services.h"
#include "content/content.h"
#include "content/enemies/enemy_templates.h"
#include "enemies/enemy.h"
#include "enemies/enemy_generator.h"
#include "gameflow/game_controller.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/visibility_system.h"
#include "platform/scene/engine.h"
#include "platform/storage/memory_prefs_store.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "player/hx_player.h"

namespace wk::bench {

class PlayingWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  // Enemies keep this far from the player: beyond its sensing sphere and their own wander.
  static constexpr float kClearance = 50.0f;
  static constexpr float kHalfField = 150.0f;

  explicit PlayingWorld(uint32_t seed = 1) {
    PlayerPrefs::Install(&prefs_);
    Random::InitState(seed);
    engine_ = std::make_unique<Engine>();
    engine_->AddSystem<PhysicsWorld>();
    VisibilitySystem::Install(*engine_);
    content::RegisterContent(*engine_, content::ContentOptions{ReskinGameType::Amberfall, seed});
    engine_->scenes().LoadScene(content::kFirstScene);
    StartOfflineRun();
  }
  ~PlayingWorld() {
    engine_.reset();
    PlayerPrefs::Install(nullptr);
  }
  PlayingWorld(const PlayingWorld&) = delete;
  PlayingWorld& operator=(const PlayingWorld&) = delete;

  Engine& engine() { return *engine_; }
  RunServices& run() { return *Controller()->run; }
  HxPlayer& player() { return *run().player; }
  void Frame() { engine_->Frame(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // `count` land enemies of kinds 1..4 on a grid around the player, kClearance to kHalfField
  // away, live (placed on the ground, awake and wandering).
  void AddEnemies(int count) {
    const Vector3 centre = player().transform().position();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) * 1.3f))) + 1;
    const float spacing = 2.0f * kHalfField / static_cast<float>(side);
    int placed = 0;
    for (int i = 0; placed < count && i < side * side; ++i) {
      const float x = centre.x - kHalfField + spacing * (0.5f + static_cast<float>(i % side));
      const float z = centre.z - kHalfField + spacing * (0.5f + static_cast<float>(i / side));
      if (std::hypot(x - centre.x, z - centre.z) < kClearance) continue;
      const int kind = 1 + placed % 4;
      RaycastHit ground;
      if (!Physics::Raycast({x, 500.0f, z}, Vector3::down(), ground, Physics::kInfinity, terrainMask_)) continue;
      if (ground.collider->gameObject().tag() != "Terrain") continue;  // a lake: land kinds only
      GameObject* go = engine_->Instantiate(content::EnemyTemplatePath(kind), ground.point + Vector3{0, 1.0f, 0},
                                            Quaternion::Euler(0, static_cast<float>(placed * 37 % 360), 0));
      Enemy* e = go->GetComponent<Enemy>();
      e->Reset();
      e->Init();
      ++placed;
    }
    if (placed < count) throw std::runtime_error("room for only " + std::to_string(placed) + " enemies");
    // Settle: the visibility pass wakes them and they begin to wander.
    Frames(30);
  }

  int LiveEnemies() const {
    int n = 0;
    for (const Enemy* e : engine_->FindObjectsOfType<Enemy>()) n += !e->IsDead() && !e->IsFree();
    return n;
  }

 private:
  void StartOfflineRun() {
    // The main page's offline button opens the offline page; its start button starts the run.
    for (int i = 0; i < 600 && !Started(); ++i) {
      GameController* gc = Controller();
      if (gc && gc->GameState() == Constants::kGameStatePaused) {
        for (const char* name : {"StartOfflineButton", "OfflineButton"}) {
          GameObject* button = engine_->Find(name);
          if (button && button->GetComponent<Button>()) {
            button->GetComponent<Button>()->Press();
            break;
          }
        }
      }
      Frame();
    }
    run().enemies->StopGeneration();
    // The camera's opening flight ends with the creature's view settled behind it.
    for (int i = 0; i < 1200 && Started() && !player().IsCameraRotationComplete(); ++i) Frame();
    if (!Started() || !player().IsCameraRotationComplete()) throw std::runtime_error("the offline run did not start");
    terrainMask_ = LayerMask::GetMask("Terrain", "Water");
    // An overview camera that sees the whole field, so every enemy stays visible and live.
    GameObject* cam = engine_->FindWithTag(Camera::kMainCameraTag);
    for (const auto& c : cam->components()) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        b->StopAllRoutines();
        b->CancelInvoke();
        b->set_enabled(false);
      }
    }
    const Vector3 at = player().transform().position();
    cam->transform().SetPosition(at + Vector3{0.0f, 260.0f, -40.0f});
    cam->transform().LookAt(at);
    cam->GetComponent<Camera>()->farClipPlane = 2000.0f;
    cam->GetComponent<Camera>()->fieldOfView = 75.0f;
    Frames(10);
  }
  GameController* Controller() { return engine_->FindObjectOfType<GameController>(true); }
  bool Started() {
    GameController* gc = Controller();
    return gc && gc->run && gc->run->player && gc->CanInteract();
  }

  MemoryPrefsStore prefs_;
  std::unique_ptr<Engine> engine_;
  int terrainMask_ = 0;
};

}  // namespace wk::bench
