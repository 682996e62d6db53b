// Placing the creature: the templates of every variant, what the game flow controller wires up,
// the start position, the scale from the level and the bite damage at start.
#include <gtest/gtest.h>

#include <cmath>

#include "camera_audio/sound_manager.h"
#include "content/creatures/creature_spec.h"
#include "content/creatures/player_templates.h"
#include "menus/upgrades_ui.h"
#include "persistence/controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/physics/capsule_collider.h"
#include "player/player_model.h"
#include "player/ragdoll_switcher.h"
#include "support/player_fixture.h"

namespace wk {
namespace {

using test::PlayerFixture;

// Checks what a creature is made of and what state it is in right after it is placed. Stored
// progress such as attack, strength and points is written through Controller before SpawnPlayer,
// because scale, health and bite damage are taken from it at the start. Later changes reach a live
// creature through UpdateDamageValue or the upgrades screen, which the last two tests cover. The
// bite tests replace the controller's biteReceiver to record hits instead of needing real enemies.
class SetupTest : public PlayerFixture {
 protected:
  // Earns the points that lead to the start of `level`.
  static void ReachLevel(int level) {
    // A level starts at level^1.3 × 1000 points, and the extra 1 puts the total just past that
    // line. For level 1 this gives 1000 + 1 = 1001.
    const auto start = static_cast<int32_t>(std::ceil(std::pow(static_cast<float>(level), 1.3f) * 1000.0f)) + 1;
    // UpdateCurrency takes a change and not a total, so the points already earned are subtracted.
    // With 1001 held, reaching a start of 5000 would add 3999.
    Controller::UpdateCurrency(start - Controller::GetTotalCurrency());
    ASSERT_EQ(Controller::GetLevel(), level);
  }
};

TEST_F(SetupTest, EveryVariantHasACompletePlayerTemplate) {
  for (int i = 0; i < kReskinGameTypeCount; ++i) {
    const auto variant = static_cast<ReskinGameType>(i);
    const std::string path = std::string(ReskinGameTypeName(variant)) + "/Player";
    ASSERT_TRUE(engine.resources().HasTemplate(path)) << path;
    // Each variant gets its own place 10 units further along x, so the creatures stay apart.
    GameObject* root = engine.Instantiate(path, {static_cast<float>(i) * 10.0f, 50, 0}, Quaternion::identity());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Player");
    auto* rb = root->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->constraints(), 112) << path;
    EXPECT_NE(root->GetComponent<CapsuleCollider>(), nullptr);
    auto* p = root->GetComponent<HxPlayer>();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(root->GetComponent<PlayerActions>(), nullptr);
    EXPECT_NE(root->GetComponent<OfflinePlayerController>(), nullptr);
    ASSERT_TRUE(p->model) << path;
    EXPECT_EQ(p->model->name(), "model");
    auto* a = p->model->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // The animator parameters are looked up by name, so a renamed or forgotten one is reported
    // here together with the variant's path.
    for (const char* param : {"SpeedY", "SpeedX", "IsInWater", "IsInAir", "IsDead", "Idle", "InAir", "GotHit", "Jump",
                              "Attack", "Attack2", "Eat", "Howl", "JumpAndPlay", "Dead", "BreathFire"}) {
      EXPECT_TRUE(a->HasParameter(param)) << path << " lacks " << param;
    }
    EXPECT_NE(p->model->GetComponent<PlayerModel>(), nullptr);
    Transform* check = root->transform().Find("AttackCheckCollider");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->gameObject().tag(), "AttackCheckCollider");
    EXPECT_NE(root->transform().Find("TargetHead"), nullptr);
    // These references are filled in when the template is built; the loop catches a variant that
    // leaves one unset.
    for (const Ref<GameObject>* part : {&p->throwHandTransform, &p->faceTransform, &p->foodPickupLocation, &p->foodDropLocation}) {
      EXPECT_TRUE(*part) << path;
    }
    // The tuning on the component must agree with the variant's record, so a change to the record
    // has to reach the template too.
    const content::CreatureSpec& record = content::CreatureSpecFor(variant);
    EXPECT_EQ(p->tuning.canFly, record.tuning.canFly);
    EXPECT_EQ(p->tuning.canHighFly, record.tuning.canHighFly);
    EXPECT_EQ(p->tuning.canSwim, record.tuning.canSwim);
    EXPECT_FLOAT_EQ(p->tuning.minYPos, record.tuning.minYPos);
  }
}

TEST_F(SetupTest, VariantsDifferInWhatTheyCanDo) {
  int flyers = 0, highFlyers = 0, swimmers = 0;
  for (int i = 0; i < kReskinGameTypeCount; ++i) {
    const content::CreatureSpec& s = content::CreatureSpecFor(static_cast<ReskinGameType>(i));
    // A bool adds 0 or 1, so each sum counts the variants with that ability.
    flyers += s.tuning.canFly;
    highFlyers += s.tuning.canHighFly;
    swimmers += s.tuning.canSwim;
    if (s.tuning.canHighFly) {
      // Weight has to exceed the lift, or the creature would hang in the air after EndFly. With a
      // lift of 300 the mass must be above 300 / 9.81, about 30.6.
      EXPECT_GT(s.mass, HxPlayer::kGlideLift / 9.81f) << "a glide must still sink";
    }
  }
  // At least one flyer must lack high flight, so the two abilities cannot be treated as one.
  EXPECT_GT(flyers, highFlyers);
  EXPECT_GT(highFlyers, 0);
  EXPECT_GT(swimmers, 0);
}

TEST_F(SetupTest, PlacingThePlayerWiresTheRun) {
  Ground();
  GameObject* cam = engine.CreateGameObject("Main Camera");
  cam->set_tag("MainCamera");
  auto* listener = cam->AddComponent<AudioListener>();
  auto* sounds = engine.CreateGameObject("Sounds")->AddComponent<SoundManager>();
  sounds->dayBackgroundClips = {AudioClip::Create("Day", 1000, 1, std::vector<float>(5000))};
  run->sounds = Ref<SoundManager>(sounds);
  // Strength is stored before the spawn because it becomes the starting health, checked as 900
  // below.
  Controller::SetStrength(900);
  // Both flags start at the opposite of what is expected, so the checks pass only if the callback
  // really ran and reported an offline run.
  bool initialised = false;
  bool online = true;
  gc->onInitPlayer.Add([&](bool isOnline) {
    initialised = true;
    online = isOnline;
  });
  Frames(1);

  ASSERT_NE(SpawnPlayer({3, 0, 4}, ReskinGameType::Duskwater), nullptr);
  EXPECT_TRUE(initialised);
  EXPECT_FALSE(online);
  EXPECT_TRUE(gc->isGameStarted);
  EXPECT_EQ(player->gameObject().name(), "Duskwater");
  EXPECT_EQ(cam->transform().parent(), &player->transform());
  // The camera's own listener is switched off once the player is placed.
  EXPECT_FALSE(listener->enabled());
  EXPECT_FLOAT_EQ(Health(), 900.0f);
  EXPECT_NEAR(player->transform().position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(player->transform().position().z, 4.0f, 1e-4f);
  EXPECT_TRUE(sounds->backgroundSource()->isPlaying());
  EXPECT_EQ(sounds->backgroundSource()->clip()->name(), "Day");
}

TEST_F(SetupTest, TheStartRayPutsTheCreatureOnTheTerrainBelowItsSpawnPoint) {
  FlatHeightfield(6.5f);
  ASSERT_NE(SpawnPlayer({2, 20, -3}), nullptr);
  // Read straight after the spawn from a height of 20, with no time allowed for a fall.
  EXPECT_NEAR(player->transform().position().y, 6.5f, 0.01f);
  EXPECT_EQ(player->startingPos, player->transform().position());
}

TEST_F(SetupTest, TheLevelSetsTheScaleUpToOneAndAQuarter) {
  struct Case {
    int level;
    float scale;
  };
  // Each level above the first adds 0.0125: level 11 gives 1 + 10 × 0.0125 = 1.125 and level 21
  // gives 1.25. Level 35 would give 1.425 but is held at 1.25. The levels rise, so ReachLevel only
  // has to add points.
  for (const Case c : {Case{1, 1.0f}, Case{11, 1.125f}, Case{21, 1.25f}, Case{35, 1.25f}}) {
    ReachLevel(c.level);
    player = nullptr;
    ASSERT_NE(SpawnPlayer({0, 0, static_cast<float>(c.level) * 5.0f}), nullptr);
    EXPECT_FLOAT_EQ(player->myScale, c.scale) << "level " << c.level;
    EXPECT_FLOAT_EQ(player->transform().localScale().x, c.scale);
    EXPECT_FLOAT_EQ(player->transform().localScale().y, c.scale);
    // The creature is destroyed and a frame is run before the next spawn, so two players do not
    // overlap in the run.
    engine.Destroy(&player->gameObject());
    Frames(1);
  }
}

TEST_F(SetupTest, AnAttackStatOf250BitesFor200AtStartAndInFullAfterAnUpgrade) {
  Ground();
  Controller::SetAttack(250);
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  // The stored attack of 250 is capped at 200 when the creature is placed.
  EXPECT_EQ(player->DamageValue(), 200);

  const int enemyLayer = 12;
  // The field is a bit mask and not a layer number, so layer 12 becomes 1 << 12. Both foes are put
  // on that layer, which leaves distance as the only difference between them.
  player->onlineEnemyLayer = 1 << enemyLayer;
  GameObject* foe = Slab("Foe", "Untagged", {0, 1, 2}, {1, 2, 1});
  foe->set_layer(enemyLayer);
  GameObject* farFoe = Slab("FarFoe", "Untagged", {0, 1, 20}, {1, 2, 1});
  farFoe->set_layer(enemyLayer);
  std::vector<std::pair<std::string, int>> bitten;
  controller->biteReceiver = [&](Collider& hit, int damage) { bitten.emplace_back(hit.gameObject().name(), damage); };
  Seconds(0.3);
  player->Attack();
  // No frame runs after Attack, so the bite is delivered within the call. Foe begins 1.5 units
  // ahead and is hit; FarFoe, at 20, is out of reach.
  ASSERT_EQ(bitten.size(), 1u) << "only what is inside the bite sphere";
  EXPECT_EQ(bitten[0].first, "Foe");
  EXPECT_EQ(bitten[0].second, 200);

  player->UpdateDamageValue();  // the upgrades screen refreshes it without the cap
  EXPECT_EQ(player->DamageValue(), 250);
}

TEST_F(SetupTest, AnAttackUpgradeBoughtDuringARunSharpensTheLiveCreaturesBite) {
  Ground();
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  const int before = player->DamageValue();
  // Equal only while the stored attack is within the starting cap of 200, so the gain of 10 below
  // is not blurred by it.
  ASSERT_EQ(before, Controller::GetAttack());
  gc->MenuPressed();
  // Adds the price of one upgrade, so the purchase can be paid for.
  Controller::UpdateCurrency(Controller::GetAttackUpgradePrice());
  ASSERT_TRUE(menuUI->upgradesUI->Upgrade(UpgradesUI::Stat::kAttack));
  EXPECT_EQ(player->DamageValue(), before + 10) << "the bite, not only the stored stat";

  const int enemyLayer = 12;
  player->onlineEnemyLayer = 1 << enemyLayer;
  Slab("Foe", "Untagged", {0, 1, 2}, {1, 2, 1})->set_layer(enemyLayer);
  int bite = 0;
  controller->biteReceiver = [&](Collider&, int damage) { bite = damage; };
  // The menu is closed before time runs on and the creature bites.
  menuUI->OnClosePressed();
  Seconds(0.3);
  player->Attack();
  // Checks the damage actually delivered, as DamageValue alone would not show that the bite uses
  // the new figure.
  EXPECT_EQ(bite, before + 10);
}

}  // namespace
}  // namespace wk
