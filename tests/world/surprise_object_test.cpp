// Surprise boxes: half of the candidates filled, standing on the terrain, opened once, and the
// eight effects with their notifications.
#include "world/surprise_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/enemies/enemy_templates.h"
#include "enemies/enemy.h"
#include "gameflow/game_ui.h"
#include "menus/magic_spell_button.h"
#include "persistence/controller.h"
#include "persistence/spell_charges.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider.h"
#include "world/nymph.h"
#include "world/surprise_object_controller.h"
#include "world_fixture.h"

namespace wk::test {
namespace {

using T = SurpriseItemType;

// Has to stay the same string as WorldFixture::kNymphPath, under which the template is registered;
// changing one alone leaves the free points box naming a template that does not exist.
constexpr const char* kNymph = "Test/Nymph";  // registered by the fixture

// The defaults let a case give just what its effect needs: Of(T::kFillHunger) has no enemies, an
// empty nymph path and a value of 0.
SurpriseData Of(T type, std::vector<std::string> enemies = {}, std::string nymph = "", int val = 0) {
  return SurpriseData{type, std::move(enemies), std::move(nymph), val};
}

class SurpriseObjectTest : public WorldFixture {
 protected:
  SurpriseObjectTest() {
    holder = engine.CreateGameObject("SurpriseObjects")->AddComponent<SurpriseObjectController>();
  }
  // A candidate box under the controller, inactive until filled.
  SurpriseObject* Box(Vector3 at) {
    GameObject* go = TriggerBox("SurpriseBox", "SurpriseObject", at, {1, 1, 1});
    // The parent link is what makes the box a candidate here: Shown and the tests' loops walk the
    // holder's children.
    go->transform().SetParent(&holder->transform());
    auto* box = go->AddComponent<SurpriseObject>();
    JoinRun(*go);
    go->SetActive(false);
    return box;
  }
  // Each active child adds 1, whatever its kind. A nymph left by an opened box has the same parent
  // as the box, so she would be counted too; the tests that use this count open no box.
  int Shown() const {
    int n = 0;
    for (Transform* t : holder->transform().children()) n += t->gameObject().activeSelf();
    return n;
  }
  SurpriseObjectController* holder = nullptr;
};

TEST_F(SurpriseObjectTest, HalfTheCandidatesRoundedDownAreFilledAndStandOnTheTerrain) {
  holder->surprisesData = {Of(T::kFillHunger), Of(T::kMagicFireball)};
  // Seven boxes give 7 / 2 = 3 filled ones. They stand 4 apart and are 1 wide, so they do not
  // overlap, and they start at height 5 so that the check for 0.5 proves they were moved down.
  for (int i = 0; i < 7; ++i) Box({static_cast<float>(i) * 4.0f, 5.0f, 0.0f});
  // A fixed seed makes the same boxes come up in each run, so a failure can be repeated.
  Random::InitState(9);
  holder->Init();
  EXPECT_EQ(Shown(), 3);
  for (Transform* t : holder->transform().children()) {
    if (!t->gameObject().activeSelf()) continue;
    EXPECT_NEAR(t->position().y, 0.5f, 1e-3f) << "half its height above the ground";
    EXPECT_TRUE(t->gameObject().GetComponent<SurpriseObject>()->data.has_value());
  }
}

TEST_F(SurpriseObjectTest, EverySeedFillsHalfTheCandidatesWithDistinctBoxes) {
  holder->surprisesData = {Of(T::kFillHunger)};
  for (int i = 0; i < 8; ++i) Box({static_cast<float>(i) * 4.0f, 5.0f, 0.0f});
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    // Hides the boxes shown for the previous seed, so that the count of 4 out of 8 reflects this
    // draw alone.
    for (Transform* t : holder->transform().children()) t->gameObject().SetActive(false);
    Random::InitState(seed);
    holder->Init();
    ASSERT_EQ(Shown(), 4) << "seed " << seed << ": a box drawn twice leaves fewer shown";
  }
}

// What an effect's checks look at.
struct Scene {
  // The pointers are borrowed from the running fixture. They exist because the case lambdas are
  // written outside the fixture classes and cannot reach protected members such as
  // WorldFixture::Hunger.
  GameUI* hud;
  GameController* gc;
  Engine* engine;
  float Hunger() const { return hud->hungerSlider->CurrentValue(); }
};

// One row of the table: `before` may be null and is then skipped, but `check` must be set. It runs
// twice, after the first walk in and after the second, so it has to hold both times and must not
// change what it looks at.
struct EffectCase {
  const char* name;
  SurpriseData data;
  std::string message;
  std::function<void(Scene&)> before;
  std::function<void(Scene&)> check;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class SurpriseEffectTest : public SurpriseObjectTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SurpriseEffectTest, WalkingIntoABoxOpensItOnce) {
  const EffectCase& c = GetParam();
  SpawnPlayer({-10, 1, 0});
  SurpriseObject* box = Box({0, 0.5f, 0});
  // Fills this one box directly with the case's data, leaving out the controller and its random
  // draw.
  box->Init(c.data);
  Scene scene{hud, gc, &engine};
  if (c.before) c.before(scene);
  StandAt({0, 0.05f, 0});
  EXPECT_TRUE(box->isCollected);
  // Polls for up to 0.5 seconds, since the notification need not be visible in the frame in which
  // the box opens.
  EXPECT_TRUE(RunUntil([&] { return VisibleMessage() == c.message; }, 0.5)) << c.message;
  EXPECT_FALSE(box->GetComponent<BoxCollider>()->enabled());
  c.check(scene);
  // Out and in again: nothing more.
  StandAt({10, 0.05f, 0});
  // Opening the box switched its collider off, which alone would hide a second opening. With it on
  // again the creature really touches the box, and the box itself must refuse: a second
  // DepleteHunger would halve 0.4 to 0.2 and fail the check.
  box->GetComponent<BoxCollider>()->set_enabled(true);
  StandAt({0, 0.05f, 0});
  c.check(scene);
}

int Spells(MagicType t) { return SpellCharges().Count(t); }

// A free spell is owned at once and its HUD button shows, without waiting for the HUD's next redraw.
EffectCase SpellCase(const char* name, T type, MagicType spell, const char* message) {
  // The spell is captured by value because the lambda outlives this call. Expecting exactly 1 also
  // catches a box that opens twice, which would give 2.
  return {name, Of(type), message, nullptr, [spell](Scene& t) {
            EXPECT_EQ(Spells(spell), 1);
            EXPECT_TRUE((*t.hud->SpellButton(spell))->gameObject().activeSelf()) << "the HUD shows the spell";
          }};
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of ASCII letters and digits. The messages are compared whole, so a changed text in the game
// must be changed here too.
INSTANTIATE_TEST_SUITE_P(
    Effects, SurpriseEffectTest,
    ::testing::Values(EffectCase{"FillHunger", Of(T::kFillHunger), "饥饿又来了！",
                                 [](Scene& t) { t.hud->hungerSlider->DecrementSliderValue(0.5f); },
                                 [](Scene& t) { EXPECT_NEAR(t.Hunger(), 1.0f, 1e-3f); }},
                      EffectCase{"DepleteHunger", Of(T::kDepleteHunger), "饥饿耗尽了！", nullptr,
                                 [](Scene& t) { EXPECT_NEAR(t.Hunger(), 0.4f, 1e-3f) << "half of 80 %, once"; }},
                      EffectCase{"EnemyGiant", Of(T::kEnemyGiant, {"NormalEnemies/Enemy_3"}), "巨大的攻击！", nullptr,
                                 [](Scene& t) {
                                   auto enemies = t.engine->FindObjectsOfType<Enemy>();
                                   // Stops this check before enemies[0] is read from an empty
                                   // list; on the second run it also shows that no further giant
                                   // came.
                                   ASSERT_EQ(enemies.size(), 1u);
                                   EXPECT_TRUE(enemies[0]->isColliderTriggerEnemy);
                                   EXPECT_TRUE(enemies[0]->canColliderTriggerEnemyBeAttacked);
                                   EXPECT_NE(enemies[0]->State(), Constants::kEnemyFree) << "it set itself up";
                                 }},
                      SpellCase("Fireball", T::kMagicFireball, MagicType::kFireball, "你有免费的火球！"),
                      SpellCase("IceBall", T::kMagicIceball, MagicType::kIceBall, "你有免费的冰球！"),
                      SpellCase("Invincibility", T::kMagicInvincibility, MagicType::kInvincibility, "你有免费的无敌！"),
                      SpellCase("Thunderbolt", T::kMagicThunderbolt, MagicType::kLightening, "你有免费的霹雳！")),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurpriseObjectTest, AFreePointsBoxLeavesANymphWhoHandsThePointsOverOnce) {
  SpawnPlayer({-10, 1, 0});
  SurpriseObject* box = Box({0, 0.5f, 0});
  box->Init(Of(T::kFreePoints, {}, kNymph, 350));
  // Opened by a direct call while the creature is still at x = -10, so the nymph can be examined
  // before anyone touches her and collects the points.
  box->Collect();
  EXPECT_TRUE(RunUntil([&] { return VisibleMessage() == "你有 350 免费积分"; }, 0.5));
  Nymph* nymph = engine.FindObjectOfType<Nymph>();
  ASSERT_NE(nymph, nullptr);
  EXPECT_EQ(nymph->transform().parent(), box->transform().parent());
  EXPECT_EQ(nymph->freePoints, 350);
  EXPECT_EQ(gc->collectedCurrency, 0) << "the points come from her, not the box";

  const int points = Controller::GetCurrency();
  StandAt({0, 0.05f, 0});
  EXPECT_EQ(gc->collectedCurrency, 350);
  EXPECT_EQ(Controller::GetCurrency(), points + 350);
  EXPECT_TRUE(RunUntil([&] { return VisibleMessage() == "350 要点 收集!"; }, 0.5));
  EXPECT_EQ(engine.FindObjectOfType<Nymph>(), nullptr) << "she leaves at once without a close-up camera";
  // She has been removed by now, so the pointer is cleared to keep later lines from using it.
  nymph = nullptr;
  // The creature already stands here, so this just runs more frames in the same spot; a second
  // payout would raise 350 to 700.
  StandAt({0, 0.05f, 0});
  EXPECT_EQ(gc->collectedCurrency, 350);
}

}  // namespace
}  // namespace wk::test
