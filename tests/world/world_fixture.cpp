/*
 * Builds the world these tests share: layers, enemy and nymph templates, and a ground at height 0
 * on the terrain layer. Tests then place trigger boxes and move the creature's body into or out of
 * them, reading the outcome from the HUD.
 */
#include "world_fixture.h"

#include "content/enemies/enemy_templates.h"
#include "content/world/game_layers.h"
#include "gameflow/game_ui.h"
#include "platform/physics/box_collider.h"
#include "world/nymph.h"

namespace wk::test {

WorldFixture::WorldFixture() {
  content::RegisterGameLayers();
  content::RegisterEnemyTemplates(engine);
  engine.resources().RegisterTemplate(kNymphPath, Template{"Nymph", {}, Quaternion::identity(), [](GameObject& root) {
                                                             root.AddComponent<BoxCollider>()->set_size({1, 2, 1});
                                                             root.AddComponent<Nymph>();
                                                           }});
  ground = Ground(0.0f);
  ground->set_layer(content::kTerrainLayer);
}

GameObject* WorldFixture::TriggerBox(const std::string& name, const std::string& tag, Vector3 at, Vector3 size) {
  GameObject* go = engine.CreateGameObject(name);
  go->set_tag(tag);
  go->transform().SetPosition(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->set_size(size);
  box->set_isTrigger(true);
  return go;
}

void WorldFixture::StandAt(Vector3 at) {
  body->set_position(at);
  // Setting the position alone triggers nothing; contacts and the scripts that react to them need
  // frames to run, so callers can check results right after this returns.
  Frames(3);
}

float WorldFixture::Hunger() const { return hud->hungerSlider->CurrentValue(); }

}  // namespace wk::test
