// The HUD's buttons pressed with a finger: what each asks of the creature and the game flow, and
// when it refuses.
#include "content/enemies/enemy_templates.h"
#include "content/sounds/sound_paths.h"
#include "content/world/game_layers.h"
#include "enemies/enemy.h"
#include "gameflow/game_ui.h"
#include "hud_fixture.h"
#include "menus/magic_spell_button.h"
#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/render/visibility_system.h"
#include "platform/time/time_state.h"

namespace wk {
namespace {

// Each test has a live creature on the field, since the buttons act on it as well as on the game
// flow.
class HudButtonsTest : public test::HudFixture {
 protected:
  void SetUp() override { PlaceCreature(); }
  // The first star opens what SpellButton returns, the second the button held inside it, so the
  // type must be one that has a button on the HUD.
  Button& Spell(MagicType type) { return **hud->SpellButton(type); }
  // The refresh is needed because a spell without charges has its button hidden; only after
  // UpdateUI can the new charges be tapped.
  void Own(MagicType type, int charges) {
    run->spellCharges->Add(type, charges);
    hud->UpdateUI();
  }
};

TEST_F(HudButtonsTest, AttackAndJumpActOnlyWhileTheRunIsUnderWay) {
  struct Case {
    Constants::GameState state;
    bool acts;
  };
  const Case cases[] = {{Constants::kGameStateNotStarted, false},
                        {Constants::kGameStatePaused, false},
                        {Constants::kGameStateEnded, false},
                        {Constants::kGameStateStarted, true}};
  for (const Case& c : cases) {
    // New counters for every case, so each state is judged from zero and not from the presses of
    // the case before.
    auto bites = test::Count(player->onAttack);
    auto jumps = test::Count(player->onJump);
    // Writes the state field directly instead of calling PauseGame, which leaves the time scale
    // alone; the waits below therefore still move the world, even in the paused case.
    gc->state = c.state;
    Tap(*hud->attackButton);
    Seconds(1.0);         // back to idle and on the ground
    gc->state = c.state;  // the loading routine starts the run by itself after 5.5 s
    Tap(*hud->jumpButton);
    Seconds(1.5);
    EXPECT_EQ(*bites, c.acts ? 1 : 0) << "state " << c.state;
    EXPECT_EQ(*jumps, c.acts ? 1 : 0) << "state " << c.state;
  }
}

TEST_F(HudButtonsTest, EachSpellButtonSpendsOneChargeAndCastsItsSpell) {
  struct Case {
    MagicType type;
    // A pointer to the creature's event for this spell, so the loop can count the right cast for
    // each type.
    Event<> HxPlayer::*cast;
  };
  const Case cases[] = {
      {MagicType::kFireball, &HxPlayer::onMagicFireball}, {MagicType::kLightening, &HxPlayer::onMagicLightening},
      {MagicType::kIceBall, &HxPlayer::onMagicFrostBall}, {MagicType::kInvincibility, &HxPlayer::onMagicInvincible},
      {MagicType::kHealth, &HxPlayer::onMagicHealth},     {MagicType::kPlasma, &HxPlayer::onMagicPlasma},
      {MagicType::kPoison, &HxPlayer::onMagicPoison},     {MagicType::kSuper, &HxPlayer::onMagicSuper}};
  for (const Case& c : cases) {
    // Two charges cover both outcomes: the first tap goes from 2 to 1 and leaves the button in
    // place, the second goes from 1 to 0 and hides it.
    Own(c.type, 2);
    auto casts = test::Count((*player).*c.cast);
    // Forgets earlier host calls, so the ad counted below can only come from this tap.
    HostBridge::ClearCalls();
    Tap(Spell(c.type));
    EXPECT_EQ(*casts, 1) << MagicTypeName(c.type);
    EXPECT_EQ(run->spellCharges->Count(c.type), 1) << MagicTypeName(c.type);
    EXPECT_EQ(test::HostCalls("ShowAD"), 1) << "every spell press offers an ad";
    EXPECT_TRUE(Spell(c.type).gameObject().activeSelf()) << "a charge is left";
    Seconds(1.5);
    // An invincibility cast leaves the creature invincible, and in that state the button refuses
    // and keeps the charge. Without this the second tap would not bring the count to 0.
    player->TurnOffInvincibility();
    Tap(Spell(c.type));
    EXPECT_EQ(run->spellCharges->Count(c.type), 0);
    EXPECT_FALSE(Spell(c.type).gameObject().activeSelf()) << "the last charge hides " << MagicTypeName(c.type);
    // Ends the effect of the second cast too, so that it does not reach into the next spell's
    // case.
    player->TurnOffInvincibility();
    Seconds(1.5);
  }
}

TEST_F(HudButtonsTest, ASpellPressedWhilePausedOffersTheAdAndSpendsNothing) {
  Own(MagicType::kFireball, 2);
  auto casts = test::Count(player->onMagicFireball);
  gc->PauseGame(true);
  HostBridge::ClearCalls();
  Tap(Spell(MagicType::kFireball));
  // The ad is offered even though the cast is refused, so a press counts for the ad whatever the
  // game state.
  EXPECT_EQ(test::HostCalls("ShowAD"), 1);
  EXPECT_EQ(run->spellCharges->Count(MagicType::kFireball), 2);
  EXPECT_EQ(*casts, 0);
}

TEST_F(HudButtonsTest, InvincibilityWhileInvincibleKeepsTheCharge) {
  Own(MagicType::kInvincibility, 1);
  auto casts = test::Count(player->onMagicInvincible);
  // Set by hand, not by casting, so that the charge and the cast counter are untouched before the
  // tap.
  player->isInvincible = true;
  HostBridge::ClearCalls();
  Tap(Spell(MagicType::kInvincibility));
  EXPECT_EQ(run->spellCharges->Count(MagicType::kInvincibility), 1);
  EXPECT_EQ(*casts, 0);
  EXPECT_EQ(test::HostCalls("ShowAD"), 1);
}

TEST_F(HudButtonsTest, ASpellWithoutAChargeOrOnADeadCreatureCastsNothing) {
  auto casts = test::Count(player->onMagicFireball);
  // Goes straight to the handler: with no charges the button is hidden, so the refusal has to come
  // from the handler itself.
  hud->MagicSpellPressed(MagicType::kFireball);  // a key held through the last cast
  EXPECT_EQ(*casts, 0) << "no free cast";
  Own(MagicType::kFireball, 1);
  // The creature dies after getting its charge, so lack of charges cannot be the reason for the
  // refusal.
  player->state = Constants::kPlayerDead;
  Tap(Spell(MagicType::kFireball));
  EXPECT_EQ(*casts, 0);
  EXPECT_EQ(run->spellCharges->Count(MagicType::kFireball), 1) << "the charge is kept";
}

TEST_F(HudButtonsTest, DoubleRunLastsWhileTheButtonIsHeldWhateverTheState) {
  gc->PauseGame(true);
  // Press without a release keeps the finger down, unlike Tap. The run is paused here, which shows
  // that this button does not depend on the game state.
  Press(*hud->runButton);
  EXPECT_TRUE(player->isDoubleRun);
  // Ten more frames show that the hold itself keeps the double run going, not just the moment of
  // the press.
  Frames(10);
  EXPECT_TRUE(player->isDoubleRun);
  Release(*hud->runButton);
  EXPECT_FALSE(player->isDoubleRun);
}

TEST_F(HudButtonsTest, TheMenuButtonOpensTheMenuOverThePausedRunAndCountsEveryPress) {
  Tap(*hud->menuButton);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(hud->gameObject().activeSelf());
  EXPECT_FALSE(hud->inGameMiniMapCanvasObj->activeSelf());
  EXPECT_EQ(gc->GameState(), Constants::kGameStatePaused);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(menuUI->closeButton->activeSelf()) << "the run can be resumed";
  EXPECT_EQ(HxPlayerPrefs::GetInt("MenuPressCount"), 1);
  // Closing the menu brings the HUD back; while it is hidden its menu button could not be tapped a
  // second time.
  menuUI->OnClosePressed();
  Frames(1);
  Tap(*hud->menuButton);
  EXPECT_EQ(HxPlayerPrefs::GetInt("MenuPressCount"), 2);
}

TEST_F(HudButtonsTest, TheMapButtonCountsAndPausesOnlyOffline) {
  struct Case {
    RunModeKind mode;
    int counted;
    Constants::GameState state;
  };
  const Case cases[] = {{RunModeKind::kOffline, 1, Constants::kGameStatePaused},
                        {RunModeKind::kBattles, 1, Constants::kGameStatePaused},
                        {RunModeKind::kOnline, 0, Constants::kGameStateStarted}};
  for (const Case& c : cases) {
    // Cleared for each mode, so the expected number is that of one press and not a running total.
    HxPlayerPrefs::SetInt("MapPressCount", 0);
    ChooseMode(c.mode);
    // The round before ended with the menu open and the HUD hidden. The menu is closed and the run
    // started again, so each mode begins from the same state.
    menuUI->OnClosePressed();
    gc->PauseGame(false);
    Frames(1);
    Tap(*hud->miniMapButton);
    EXPECT_EQ(HxPlayerPrefs::GetInt("MapPressCount"), c.counted);
    EXPECT_EQ(gc->GameState(), c.state);
    // The menu object opens in all three modes; only the counting and the pause differ online.
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(hud->gameObject().activeSelf());
  }
}

// The call button against the creature's real family call: with no enemy in view nothing comes of
// it; with a living enemy in view and no family yet, the help label says there is no one to send.
class HudCallTest : public test::HudFixture {
 protected:
  static constexpr int kWolf = 2;
  void SetUp() override {
    content::RegisterGameLayers();
    for (const char* path :
         {content::sound_paths::kEnemyAttack, content::sound_paths::kEnemyDeath, content::sound_paths::kEnemyHurt,
          content::sound_paths::kEnemyRoar, content::sound_paths::kEnemySpit}) {
      // Each path gets a silent clip of 500 zero samples. They are registered before the templates
      // and before any enemy is made, so the sounds can be found by path.
      engine.resources().RegisterAsset<AudioClip>(path, AudioClip::Create(path, 1000, 1, std::vector<float>(500)));
    }
    content::RegisterEnemyTemplates(engine);
    VisibilitySystem::Install(engine);
    GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<Camera>();
    // Behind and above the creature at the origin, looking along +z, so that an enemy placed at z
    // = 15 is in view.
    cam->transform().SetPosition({0, 4, -8});
    Ground()->set_layer(content::kTerrainLayer);  // where enemies find their feet
    // If the spawn fails, SetUp ends here and GoogleTest does not run the test body, so no test
    // uses a null creature.
    ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
    Seconds(0.3);
    AllowMovement();
    hud->EnableCallButton();
    // Comes last, so that the ad counts in the tests start from the tap on the call button.
    HostBridge::ClearCalls();
  }
  Enemy* WolfAhead() {
    // As the population places one: reset and switched off in its pool, then placed and started.
    GameObject* go = engine.Instantiate(content::EnemyTemplatePath(kWolf), Vector3::zero(), Quaternion::identity());
    Enemy* e = go->GetComponent<Enemy>();
    e->Reset();
    e->EnableComponents(false, false);
    go->SetActive(false);
    go->transform().SetPosition({0, 3, 15});
    go->SetActive(true);
    e->Init();
    // Without speed the wolf stays where it was put, so it cannot walk out of view or up to the
    // creature while a test is timing the label.
    e->tuning.speed = 0;
    // An enemy is frozen when placed; these frames let the visibility system notice it, and only
    // then does IsVisible hold.
    Frames(2);
    return e;
  }
};

TEST_F(HudCallTest, WithNoEnemyInViewTheCallOffersAnAdAndNothingElse) {
  Tap(*hud->callButton);
  EXPECT_EQ(test::HostCalls("ShowAD"), 1);
  EXPECT_EQ(VisibleHelp(), "");
  // Beyond the missing label, the creature does not even howl, so the call stops before it begins.
  EXPECT_FALSE(player->isHowling);
}

TEST_F(HudCallTest, WithAnEnemyInViewAndNoFamilyTheHelpLabelSaysSoForTwoSeconds) {
  // A precondition: with the wolf out of view the call would do nothing, and the checks below
  // would fail for the wrong reason.
  ASSERT_TRUE(WolfAhead()->IsVisible());
  Tap(*hud->callButton);
  EXPECT_EQ(test::HostCalls("ShowAD"), 1);
  EXPECT_EQ(VisibleHelp(), "你还没有士兵");
  EXPECT_TRUE(player->isHowling);
  // The label is still up at 1.9 seconds and gone at 2.1, which brackets its two seconds.
  Seconds(1.9);
  EXPECT_EQ(VisibleHelp(), "你还没有士兵");
  Seconds(0.2);
  EXPECT_EQ(VisibleHelp(), "");
}

TEST_F(HudCallTest, ADeadCreatureCallsNoOne) {
  // Put in view so that the creature's death is the only thing left to keep the label empty.
  WolfAhead();
  player->state = Constants::kPlayerDead;
  Tap(*hud->callButton);
  EXPECT_EQ(VisibleHelp(), "");
}

TEST_F(HudButtonsTest, ResumeStartsAPausedRunOnly) {
  gc->PauseGame(true);
  // Both effects of the pause must be undone: the state goes back to started and the time scale
  // from 0 to 1.
  hud->ResumePressed();
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudButtonsTest, DrinkingLastsWhileTheButtonIsHeldAndLeavingTheWaterLetsGo) {
  // The button has to be shown before it can take a press.
  hud->ShowDrinkButton(true);
  Press(*hud->drinkButton);
  EXPECT_TRUE(hud->isDrinkButtonPressed);
  EXPECT_TRUE(player->isDrinking);
  // The finger is still down and no release arrives, so hiding the button must itself clear the
  // pressed flag and stop the drinking; otherwise the creature would go on drinking away from the
  // water.
  hud->ShowDrinkButton(false);
  EXPECT_FALSE(hud->isDrinkButtonPressed);
  EXPECT_FALSE(player->isDrinking);
}

// Takes only the parameter interface, because HudFixture already brings in the GoogleTest base
// class and TestWithParam would add a second one.
class HudFlyButtonTest : public test::HudFixture,
                         public ::testing::WithParamInterface<std::pair<ReskinGameType, bool>> {};

TEST_P(HudFlyButtonTest, ShownOnlyForACreatureThatFliesHigh) {
  // The creature is placed in the test body and not in SetUp, since its type comes from the
  // parameter.
  PlaceCreature(GetParam().first);
  EXPECT_EQ(hud->flyButton->gameObject().activeSelf(), GetParam().second);
}

// One creature for each outcome, so a button that is always shown or always hidden fails one of
// the two.
INSTANTIATE_TEST_SUITE_P(Creatures, HudFlyButtonTest,
                         ::testing::Values(std::pair{ReskinGameType::Amberfall, false},
                                           std::pair{ReskinGameType::Cinderhollow, true}));

}  // namespace
}  // namespace wk
