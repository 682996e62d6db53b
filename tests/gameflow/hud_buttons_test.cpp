// The HUD's buttons pressed with a finger: what each asks of the creature and the game flow, and
// when it refuses.
#include "gameflow/game_ui.h"
#include "hud_fixture.h"
#include "menus/magic_spell_button.h"
#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "platform/time/time_state.h"

namespace wk {
namespace {

class HudButtonsTest : public test::HudFixture {
 protected:
  void SetUp() override { PlaceCreature(); }
  Button& Spell(MagicType type) { return **hud->SpellButton(type); }
  void Own(MagicType type, int charges) {
    MagicSpellButton::PurchaseMagicSpell(type, charges);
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
    auto bites = test::Count(player->onAttack);
    auto jumps = test::Count(player->onJump);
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
    Event<> HxPlayer::*cast;
  };
  const Case cases[] = {
      {MagicType::kFireball, &HxPlayer::onMagicFireball}, {MagicType::kLightening, &HxPlayer::onMagicLightening},
      {MagicType::kIceBall, &HxPlayer::onMagicFrostBall}, {MagicType::kInvincibility, &HxPlayer::onMagicInvincible},
      {MagicType::kHealth, &HxPlayer::onMagicHealth},     {MagicType::kPlasma, &HxPlayer::onMagicPlasma},
      {MagicType::kPoison, &HxPlayer::onMagicPoison},     {MagicType::kSuper, &HxPlayer::onMagicSuper}};
  for (const Case& c : cases) {
    Own(c.type, 2);
    auto casts = test::Count((*player).*c.cast);
    HostBridge::ClearCalls();
    Tap(Spell(c.type));
    EXPECT_EQ(*casts, 1) << MagicTypeName(c.type);
    EXPECT_EQ(MagicSpellButton::GetMagicSpellCount(c.type), 1) << MagicTypeName(c.type);
    EXPECT_EQ(test::HostCalls("ShowAD"), 1) << "every spell press offers an ad";
    EXPECT_TRUE(Spell(c.type).gameObject().activeSelf()) << "a charge is left";
    Seconds(1.5);
    player->TurnOffInvincibility();
    Tap(Spell(c.type));
    EXPECT_EQ(MagicSpellButton::GetMagicSpellCount(c.type), 0);
    EXPECT_FALSE(Spell(c.type).gameObject().activeSelf()) << "the last charge hides " << MagicTypeName(c.type);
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
  EXPECT_EQ(test::HostCalls("ShowAD"), 1);
  EXPECT_EQ(MagicSpellButton::GetMagicSpellCount(MagicType::kFireball), 2);
  EXPECT_EQ(*casts, 0);
}

TEST_F(HudButtonsTest, InvincibilityWhileInvincibleKeepsTheCharge) {
  Own(MagicType::kInvincibility, 1);
  auto casts = test::Count(player->onMagicInvincible);
  player->isInvincible = true;
  HostBridge::ClearCalls();
  Tap(Spell(MagicType::kInvincibility));
  EXPECT_EQ(MagicSpellButton::GetMagicSpellCount(MagicType::kInvincibility), 1);
  EXPECT_EQ(*casts, 0);
  EXPECT_EQ(test::HostCalls("ShowAD"), 1);
}

TEST_F(HudButtonsTest, ASpellWithoutAChargeOrOnADeadCreatureCastsNothing) {
  auto casts = test::Count(player->onMagicFireball);
  hud->MagicSpellPressed(MagicType::kFireball);  // a key held through the last cast
  EXPECT_EQ(*casts, 0) << "no free cast";
  Own(MagicType::kFireball, 1);
  player->state = Constants::kPlayerDead;
  Tap(Spell(MagicType::kFireball));
  EXPECT_EQ(*casts, 0);
  EXPECT_EQ(MagicSpellButton::GetMagicSpellCount(MagicType::kFireball), 1) << "the charge is kept";
}

TEST_F(HudButtonsTest, DoubleRunLastsWhileTheButtonIsHeldWhateverTheState) {
  gc->PauseGame(true);
  Press(*hud->runButton);
  EXPECT_TRUE(player->isDoubleRun);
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
  menuUI->OnClosePressed();
  Frames(1);
  Tap(*hud->menuButton);
  EXPECT_EQ(HxPlayerPrefs::GetInt("MenuPressCount"), 2);
}

TEST_F(HudButtonsTest, TheMapButtonCountsAndPausesOnlyOffline) {
  struct Case {
    GameModeType mode;
    int counted;
    Constants::GameState state;
  };
  const Case cases[] = {{GameModeType::kOffline, 1, Constants::kGameStatePaused},
                        {GameModeType::kOnline, 0, Constants::kGameStateStarted}};
  for (const Case& c : cases) {
    HxPlayerPrefs::SetInt("MapPressCount", 0);
    Controller::gameModeType = c.mode;
    menuUI->OnClosePressed();
    gc->PauseGame(false);
    Frames(1);
    Tap(*hud->miniMapButton);
    EXPECT_EQ(HxPlayerPrefs::GetInt("MapPressCount"), c.counted);
    EXPECT_EQ(gc->GameState(), c.state);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(hud->gameObject().activeSelf());
  }
}

TEST_F(HudButtonsTest, TheCallButtonOffersAnAdAndSaysWhetherHelpIsComing) {
  struct Case {
    Constants::HelpState answer;
    const char* help;  // "" for nothing shown
    bool howls;
  };
  const Case cases[] = {{Constants::kHelpOn, "救援就在路上", true},
                        {Constants::kHelpNoFamily, "你还没有士兵", true},
                        {Constants::kHelpNoEnemy, "", false}};
  hud->EnableCallButton();
  for (const Case& c : cases) {
    HostBridge::ClearCalls();
    gc->callFamilyMembers = [&c] { return c.answer; };
    Tap(*hud->callButton);
    EXPECT_EQ(test::HostCalls("ShowAD"), 1);
    EXPECT_EQ(VisibleHelp(), c.help);
    EXPECT_EQ(player->isHowling, c.howls);
    Seconds(2.1);
    EXPECT_EQ(VisibleHelp(), "") << "the help label goes after two seconds";
    player->StopHowling(true);
  }
}

TEST_F(HudButtonsTest, WithoutAFamilyTheCallBringsNoHelp) {
  hud->EnableCallButton();
  Tap(*hud->callButton);
  EXPECT_EQ(VisibleHelp(), "");
  EXPECT_FALSE(player->isHowling);
}

TEST_F(HudButtonsTest, ResumeStartsAPausedRunOnly) {
  gc->PauseGame(true);
  hud->ResumePressed();
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudButtonsTest, DrinkingLastsWhileTheButtonIsHeldAndLeavingTheWaterLetsGo) {
  hud->ShowDrinkButton(true);
  Press(*hud->drinkButton);
  EXPECT_TRUE(hud->isDrinkButtonPressed);
  EXPECT_TRUE(player->isDrinking);
  hud->ShowDrinkButton(false);
  EXPECT_FALSE(hud->isDrinkButtonPressed);
  EXPECT_FALSE(player->isDrinking);
}

class HudFlyButtonTest : public test::HudFixture,
                         public ::testing::WithParamInterface<std::pair<ReskinGameType, bool>> {};

TEST_P(HudFlyButtonTest, ShownOnlyForACreatureThatFliesHigh) {
  PlaceCreature(GetParam().first);
  EXPECT_EQ(hud->flyButton->gameObject().activeSelf(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Creatures, HudFlyButtonTest,
                         ::testing::Values(std::pair{ReskinGameType::Amberfall, false},
                                           std::pair{ReskinGameType::Cinderhollow, true}));

}  // namespace
}  // namespace wk
