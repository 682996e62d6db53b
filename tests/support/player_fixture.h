#pragma once
// A small world for player tests on the real physics: the gameplay fixture's HUD, UI facade and
// game flow controller, a physics world, short silent clips at the creature's sound paths, the
// six player templates, and builders for ground, heightfield terrain, water, roofs, lava and spawn
// points. The run is under way (menu hidden, HUD shown, game state started). Frames are fixed
// 1/60 s steps, so every frame runs at most one 0.02 s physics step.
#include <functional>
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "player/hx_player.h"
#include "player/offline_player_controller.h"
#include "player/player_actions.h"
#include "support/gameplay_fixture.h"

namespace wk::test {

class PlayerFixture : public GamePlayFixture {
 protected:
  PlayerFixture();
  // The run under way, as after the menu's offline play: menu hidden, HUD shown, state started.
  void StartRun();

  // Static world pieces; `top` is the height of the upper face.
  GameObject* Slab(const std::string& name, const std::string& tag, Vector3 centre, Vector3 size);
  GameObject* Ground(float top = 0.0f) { return Slab("Ground", "Terrain", {0, top - 1.0f, 0}, {200, 2, 200}); }
  // A heightfield tagged "Terrain": flat at `height` over a 64 × 64 square centred on the origin.
  GameObject* FlatHeightfield(float height);
  GameObject* SpawnPoint(Vector3 at);

  // Places the variant's creature through the game flow controller at a spawn point; `tune` runs
  // before the creature starts (set flags and fields there). Runs one frame so it has started.
  HxPlayer* SpawnPlayer(Vector3 at, ReskinGameType variant = ReskinGameType::Amberfall,
                        const std::function<void(HxPlayer&)>& tune = {});
  // Lets the creature move without a follow camera in the scene.
  void AllowMovement() { player->CameraRotationComplete(); }

  // Runs frames until `done` holds (true) or `seconds` pass (false).
  bool RunUntil(const std::function<bool()>& done, double seconds);
  // The state playing on the model's base layer.
  std::string AnimatorState() const;
  float Health() const { return ui->HealthValue(); }

  PhysicsWorld* world = nullptr;
  HxPlayer* player = nullptr;
  PlayerActions* actions = nullptr;
  OfflinePlayerController* controller = nullptr;
  Animator* animator = nullptr;
  Rigidbody* body = nullptr;
};

}  // namespace wk::test
