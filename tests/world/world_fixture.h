#pragma once
// The player fixture with a flat ground on the game's layers, the enemy templates (for giants)
// and a small nymph template, for tests of food, mushrooms and surprise boxes.
#include <string>

#include "support/player_fixture.h"

namespace wk::test {

class WorldFixture : public PlayerFixture {
 protected:
  static constexpr const char* kNymphPath = "Test/Nymph";
  WorldFixture();

  // A trigger box of `size` tagged `tag` at `at`.
  GameObject* TriggerBox(const std::string& name, const std::string& tag, Vector3 at, Vector3 size);
  // Puts the creature's body at `at` and runs a few frames.
  void StandAt(Vector3 at);
  float Hunger() const;

  GameObject* ground = nullptr;
};

}  // namespace wk::test
