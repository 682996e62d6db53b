// Fog volumes: the fog a camera gets where it stands.
#include "platform/render/fog_volume.h"

#include "support/engine_fixture.h"

namespace wk {
namespace {

// Checks the weight and colour of the fog found at a world point, first against one box and then
// against two that overlap. SetUp leaves the cave's object inactive, so a test has to activate it
// before FogAt can find the volume. Weight climbs from 0 at a face to 1 at blendDistance inside
// it.
class FogVolumeTest : public test::EngineTest {
 protected:
  GameObject* cave = nullptr;
  FogVolume* fog = nullptr;
  void SetUp() override {
    cave = engine.CreateGameObject("innerFog");
    cave->transform().SetPosition({100, 0, 0});
    fog = cave->AddComponent<FogVolume>();
    fog->size = {20, 10, 40};
    fog->blendDistance = 2.0f;
    fog->color = Color(0.2f, 0.2f, 0.25f);
    cave->SetActive(false);  // caves hide their fog until shown
  }
};

TEST_F(FogVolumeTest, AHiddenVolumeGivesNoFogAndAShownOneFadesInInsideItsFaces) {
  EXPECT_EQ(FogAt(engine, {100, 0, 0}).volume, nullptr);
  cave->SetActive(true);
  struct Case {
    Vector3 at;
    float weight;
  };
  // Half the size is 10, 5 and 20, and the nearest face decides: x = 109 is 1 inside the face at
  // 110, giving 1 / 2 = 0.5.
  for (Case c : {Case{{100, 0, 0}, 1.0f}, Case{{109, 0, 0}, 0.5f}, Case{{110.5f, 0, 0}, 0.0f}, Case{{100, 4, 0}, 0.5f},
                 Case{{100, 0, -19.5f}, 0.25f}, Case{{0, 0, 0}, 0.0f}}) {
    const FogSample s = FogAt(engine, c.at);
    EXPECT_NEAR(s.weight, c.weight, 1e-4f) << c.at.x << "," << c.at.y << "," << c.at.z;
    EXPECT_EQ(s.volume != nullptr, c.weight > 0.0f);
  }
  EXPECT_FLOAT_EQ(FogAt(engine, {100, 0, 0}).color.b, 0.25f);
  fog->set_enabled(false);
  EXPECT_EQ(FogAt(engine, {100, 0, 0}).volume, nullptr);
}

TEST_F(FogVolumeTest, TheBoxTurnsAndScalesWithItsObjectAndTheDeepestVolumeWins) {
  cave->SetActive(true);
  cave->transform().SetEulerAngles({0, 90, 0});  // its long side now runs along X
  cave->transform().SetLocalScale({1, 1, 2});    // 80 long
  EXPECT_NEAR(fog->WeightAt({135, 0, 0}), 1.0f, 1e-4f);
  EXPECT_NEAR(fog->WeightAt({100, 0, 9}), 0.5f, 1e-4f);

  FogVolume* mouth = engine.CreateGameObject("mouthFog")->AddComponent<FogVolume>();
  mouth->transform().SetPosition({140, 0, 0});
  mouth->size = {10, 10, 10};
  mouth->blendDistance = 10.0f;
  // At x = 139 the cave is 1 deep of 2, so 0.5, while the mouth, spanning 135 to 145, is 4 deep of
  // 10, so 0.4.
  EXPECT_EQ(FogAt(engine, {139, 0, 0}).volume, fog) << "the cave is deeper here";
  fog->blendDistance = 100.0f;
  EXPECT_EQ(FogAt(engine, {140, 0, 0}).volume, mouth);
}

}  // namespace
}  // namespace wk
