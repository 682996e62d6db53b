#include "autopilot.h"

#include <cmath>

#include "gameflow/game_controller.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "player/hx_player.h"

namespace wk::app {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Joystick turn towards a world direction: full turn beyond 45 degrees off.
float TurnTowards(const Transform& t, Vector3 direction) {
  Vector3 f = t.forward();
  f.y = 0;
  direction.y = 0;
  if (direction.sqrMagnitude() < 1e-4f || f.sqrMagnitude() < 1e-4f) return 0.0f;
  float angle = Vector3::Angle(f, direction);
  float side = Vector3::Cross(f, direction).y >= 0 ? 1.0f : -1.0f;
  return std::clamp(side * angle / 45.0f, -1.0f, 1.0f);
}

}  // namespace

void Autopilot::PressOfflinePlay(Engine& engine) {
  // The main page's offline button opens the offline page; its start button starts the run.
  for (const char* name : {"StartOfflineButton", "OfflineButton"}) {
    GameObject* button = engine.Find(name);
    if (!button) continue;
    if (auto* b = button->GetComponent<Button>()) {
      b->Press();
      pressedPlay_ = std::string(name) == "StartOfflineButton";
      activity_ = "starting";
      return;
    }
  }
}

void Autopilot::Tick(Engine& engine) {
  GameController* gc = GameController::SharedController();
  if (!gc) return;
  if (!pressedPlay_) {
    if (gc->GameState() == Constants::kGameStatePaused) PressOfflinePlay(engine);
    return;
  }
  HxPlayer* player = gc->player.get();
  if (!player || player->IsDead()) {
    if (player) activity_ = "dead";
    if (gc->joystick) gc->joystick->SetVirtualInput({0, 0});
    return;
  }
  Drive(engine, *player);
}

Vector3 Autopilot::NearestWater(Engine& engine, Vector3 from) const {
  Vector3 best;
  float bestDistance = INFINITY;
  for (GameObject* w : engine.FindGameObjectsWithTag("Water")) {
    float d = Vector3::Distance(w->transform().position(), from);
    if (d < bestDistance) {
      bestDistance = d;
      best = w->transform().position();
    }
  }
  return std::isfinite(bestDistance) ? best : from;
}

void Autopilot::ChooseGoal(HxPlayer& player) {
  if (player.isDoubleRun) player.EndDoubleRun();
  int pick = rng_.RangeInt(0, 10);
  if (pick < 3) {
    goal_ = Goal::kWander;
    goalLeft_ = rng_.RangeFloat(4, 8);
  } else if (pick < 6) {
    goal_ = Goal::kRun;
    goalLeft_ = rng_.RangeFloat(4, 10);
  } else if (pick < 8) {
    goal_ = Goal::kDoubleRun;
    goalLeft_ = rng_.RangeFloat(2, 4);
    player.StartDoubleRun();
    ++doubleRuns_;
  } else {
    goal_ = Goal::kToWater;
    goalLeft_ = 40;
  }
  float yaw = rng_.RangeFloat(0.0f, 360.0f);
  heading_ = Quaternion::Euler(0, yaw, 0) * Vector3::forward();
}

void Autopilot::Drive(Engine& engine, HxPlayer& player) {
  GameController* gc = GameController::SharedController();
  Joystick* stick = gc->joystick.get();
  if (!stick) return;
  Transform& t = player.transform();
  const Vector3 here = t.position();
  if (player.isOnWater) swimming_ += kFrame;

  goalLeft_ -= kFrame;
  if (goalLeft_ <= 0.0) ChooseGoal(player);

  // Stuck against a tree or a wall: jump and pick another way.
  if (Vector3::Distance(here, lastPosition_) > 0.5f) {
    lastPosition_ = here;
    sinceProgress_ = 0.0;
  } else {
    sinceProgress_ += kFrame;
  }
  if (sinceProgress_ > 2.5 && player.IsCameraRotationComplete()) {
    if (player.IsGrounded()) {
      player.Jump();
      ++jumps_;
    }
    heading_ = -t.forward();
    sinceProgress_ = 0.0;
  }
  // Now and then a jump for the joy of it.
  if (rng_.RangeInt(0, 600) == 0 && player.IsGrounded()) {
    player.Jump();
    ++jumps_;
  }

  Vector3 direction = heading_;
  float forward = 0.6f;
  switch (goal_) {
    case Goal::kWander:
      forward = 0.3f;  // a walk
      activity_ = "walking";
      break;
    case Goal::kRun:
      forward = 1.0f;
      activity_ = "running";
      break;
    case Goal::kDoubleRun:
      forward = 1.0f;
      activity_ = "double-running";
      break;
    case Goal::kToWater:
      direction = NearestWater(engine, here) - here;
      forward = 1.0f;
      activity_ = player.isOnWater ? "swimming" : "heading for water";
      if (player.isOnWater && goalLeft_ > 6.0) goalLeft_ = 6.0;  // swim a while, then go on
      break;
    case Goal::kTurn:
      break;
  }
  // Away from the boundary walls.
  if (std::max(std::fabs(here.x), std::fabs(here.z)) > 240.0f) direction = Vector3{0, 0, 0} - here;
  stick->SetVirtualInput({TurnTowards(t, direction), forward});
}

}  // namespace wk::app
