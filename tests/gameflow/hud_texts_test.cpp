// What the HUD shows: the score texts, the online score list and its winner, the fading message,
// the spell buttons by owned charges, the battle timer, and the HUD facade's menu popups.
#include "menus/magic_spell_button.h"
#include "menus/settings_ui.h"
#include "modes/online_run_mode.h"
#include "persistence/controller.h"
#include "platform/ui/slider.h"
#include "support/gameplay_fixture.h"
#include "widgets/popup.h"

namespace wk {
namespace {

// Changes scores, charges, modes and stored values through the UI facade or the game controller,
// then reads the text or visibility the HUD ends up with. SetUp hides the menu, lifts the pause
// and shows the HUD, because its widgets have to be live to take updates. Many checks follow a
// call with no frame in between, so that call has to refresh the HUD itself; the fading message
// needs frames to run. HudAtRunStartTest leaves SetUp's steps out in order to watch the HUD
// appear.
class HudTextsTest : public test::GamePlayFixture {
 protected:
  void SetUp() override {
    menu->SetActive(false);
    gc->PauseGame(false);
    hud->gameObject().SetActive(true);
    Frames(1);
  }
  // One comparison covers both the words and whether they are shown. The method's name hides the
  // type inside the class, hence wk::Text in the parameter.
  std::string Text(const Ref<wk::Text>& t) const { return t->gameObject().activeSelf() ? t->text() : "(hidden)"; }
};

TEST_F(HudTextsTest, OnlineTheScoreStartsWithAFullWidthColonAndUpdatesWithAnAsciiOne) {
  ChooseMode(RunModeKind::kOnline);
  gc->InitializeItems(nullptr, true);
  // The two score strings differ in the colon and in the space after it, so one shared format
  // would fail one of these checks.
  EXPECT_EQ(Text(hud->scoreText), "分数：0");
  ui->UpdateScore(7);
  EXPECT_EQ(Text(hud->scoreText), "分数: 7");
  EXPECT_FALSE(hud->chatButton->gameObject().activeSelf()) << "chat is not offered";
}

TEST_F(HudTextsTest, OfflineTheScoreTextIsHidden) {
  // Switched on beforehand, so InitializeItems has to do the hiding.
  hud->scoreText->gameObject().SetActive(true);
  gc->InitializeItems(nullptr, false);
  EXPECT_EQ(Text(hud->scoreText), "(hidden)");
}

TEST_F(HudTextsTest, TheScoreListReadsHighestFirstAndKeepsTheOrderOfEqualScores) {
  // A and C tie at 3 and A was added first, so A stays ahead; B with 5 moves to the top although
  // it came second.
  ui->AddPlayerScore("A", 3, "a");
  ui->AddPlayerScore("B", 5, "b");
  ui->AddPlayerScore("C", 3, "c");
  EXPECT_EQ(hud->leaderboardText->text(), "1. B 5 kills\n2. A 3 kills\n3. C 3 kills\n");
  EXPECT_EQ(ui->GetWinnerPlayerName(), "B");

  ui->AddPlayerScore("A", 6, "a");  // the same id: its score changes, no second row
  EXPECT_EQ(hud->leaderboardText->text(), "1. A 6 kills\n2. B 5 kills\n3. C 3 kills\n");
  // Removing a row renumbers the rest: C goes from third to second. An id that is not in the list
  // changes nothing.
  ui->RemovePlayerScore("a");
  ui->RemovePlayerScore("nobody");
  EXPECT_EQ(hud->leaderboardText->text(), "1. B 5 kills\n2. C 3 kills\n");
  ui->RemovePlayerScore("b");
  ui->RemovePlayerScore("c");
  EXPECT_EQ(hud->leaderboardText->text(), "");
  EXPECT_EQ(ui->GetWinnerPlayerName(), "") << "no winner in an empty list";
}

TEST_F(HudTextsTest, TheOnlineWinNamesTheTopOfTheScoreList) {
  ChooseMode(RunModeKind::kOnline);
  ui->AddPlayerScore("小明", 8, "x");
  ui->AddPlayerScore("Anna", 5, "y");
  dynamic_cast<OnlineRunMode&>(*run->mode).Won();
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "游戏结束 - 赢家是 小明");
}

TEST_F(HudTextsTest, SettingTheSameMessageTwiceDoesNotFadeIt) {
  ui->SetMessageText("你好");
  ui->ShowMessageText();
  // A second is enough for the first fade to finish, so the next check starts from full alpha.
  Seconds(1.0);
  ASSERT_EQ(messages->messageText->text(), "你好");
  ASSERT_FLOAT_EQ(messages->messageText->alpha(), 1.0f);
  ui->SetMessageText("你好");
  // One frame is enough to tell: a restarted fade would already have pulled alpha below 1.
  Frames(1);
  EXPECT_FLOAT_EQ(messages->messageText->alpha(), 1.0f);
  ui->SetMessageText("再见");
  Frames(1);
  EXPECT_LT(messages->messageText->alpha(), 0.5f) << "a new text fades in";
  Seconds(0.6);
  EXPECT_EQ(messages->messageText->text(), "再见");
  EXPECT_FLOAT_EQ(messages->messageText->alpha(), 1.0f);
}

TEST_F(HudTextsTest, ASpellButtonShowsOnlyWhileItsSpellIsOwned) {
  for (int i = 0; i < kMagicTypeCount; ++i) {
    const auto type = static_cast<MagicType>(i);
    GameObject& button = (*hud->SpellButton(type))->gameObject();
    // Refreshing with no charge first shows the button hidden, so its appearance after Add comes
    // from that one charge.
    hud->UpdateUI();
    EXPECT_FALSE(button.activeSelf()) << MagicTypeName(type);
    run->spellCharges->Add(type, 1);
    hud->UpdateUI();
    EXPECT_TRUE(button.activeSelf()) << MagicTypeName(type);
  }
}

TEST_F(HudTextsTest, FreeSpellsFromPickupsAddOneChargeAndShowTheirButton) {
  struct Case {
    // A pointer to a member function lets one loop run all four grants.
    void (UIController::*grant)();
    MagicType type;
  };
  const Case cases[] = {{&UIController::PurchaseFireball, MagicType::kFireball},
                        {&UIController::PurchaseIceBall, MagicType::kIceBall},
                        {&UIController::PurchaseInvincibility, MagicType::kInvincibility},
                        {&UIController::PurchaseLightening, MagicType::kLightening}};
  UIController& facade = *ui;
  for (const Case& c : cases) {
    (facade.*c.grant)();
    EXPECT_EQ(run->spellCharges->Count(c.type), 1) << MagicTypeName(c.type);
    // There is no UpdateUI call here, so the grant has to refresh the buttons itself.
    EXPECT_TRUE((*hud->SpellButton(c.type))->gameObject().activeSelf()) << MagicTypeName(c.type);
  }
}

TEST_F(HudTextsTest, TheBattleTimerShowsOnlyInBattlesMode) {
  struct Case {
    RunModeKind mode;
    bool shown;
  };
  // Battles comes first, so the two later modes have to hide a timer that is already showing.
  const Case cases[] = {{RunModeKind::kBattles, true}, {RunModeKind::kOffline, false}, {RunModeKind::kOnline, false}};
  for (const Case& c : cases) {
    ChooseMode(c.mode);
    ui->UpdateUI();
    EXPECT_EQ(hud->timeText->gameObject().activeSelf(), c.shown) << static_cast<int>(c.mode);
  }
}

TEST_F(HudTextsTest, TheLowPointsPopupSaysSoAndItsButtonClosesIt) {
  menu->SetActive(true);  // asked for by the menu's shop pages
  ui->ShowLowCurrencyPopup();
  Popup& popup = *menuUI->popup;
  ASSERT_TRUE(popup.IsShown());
  EXPECT_EQ(popup.messageLabel->text(), "没有足够的冒险点\n购买此项目。");
  popup.OnOkPressed();
  EXPECT_FALSE(popup.IsShown());
}

TEST_F(HudTextsTest, PersistingTheSoundValuesStoresTheSettingsSlidersOnceThePageHasShownThem) {
  SettingsUI& settings = *menuUI->settingsUI;
  // Asked too early, the call must not overwrite the stored values with those of sliders that were
  // never filled.
  ui->PersistSoundValues();
  EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 0.8f) << "sliders never loaded: nothing stored";
  EXPECT_FLOAT_EQ(Controller::GetSFXValue(), 1.0f);
  // A component counts as active only if every object above it is, so the whole chain of parents
  // is switched on.
  for (Transform* t = &settings.transform(); t; t = t->parent()) t->gameObject().SetActive(true);  // the page shows
  Frames(1);
  ASSERT_TRUE(settings.isActiveAndEnabled());
  // Setting without notifying keeps change callbacks out of it, so the stored values have to come
  // from PersistSoundValues.
  settings.musicSlider->SetValueWithoutNotify(0.25f);
  settings.sfxSlider->SetValueWithoutNotify(0.75f);
  ui->PersistSoundValues();
  EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 0.25f);
  EXPECT_FLOAT_EQ(Controller::GetSFXValue(), 0.75f);
}

// Points won while the HUD was hidden (in the menu: a free-points video, a gift) show as soon as
// the HUD does, not only once the run collects its first point.
class HudAtRunStartTest : public test::GamePlayFixture {};

TEST_F(HudAtRunStartTest, TheLevelAndPointsShowTheStoredPointsWhenTheHudAppears) {
  Frames(2);
  ASSERT_FALSE(hud->gameObject().activeSelf()) << "behind the menu";
  // The HUD is inactive while the points are stored, so it has to read them when it is switched
  // on.
  Controller::UpdateCurrency(3200);
  menu->SetActive(false);
  hud->gameObject().SetActive(true);
  const int next = Controller::GetNextLevelValue(), current = Controller::GetCurrentLevelValue();
  // The texts and the bar below are for level 2, so the test stops here if 3200 points give
  // another level.
  ASSERT_EQ(Controller::GetLevel(), 2);
  for (const Ref<wk::Text>& level : hud->levelTexts) EXPECT_EQ(level->text(), "2");
  EXPECT_EQ(hud->currencyText->text(), "3200/" + std::to_string(next));
  // The bar shows the share of the current level, not of the total: if a level ran from 1000 to
  // 5000, 3200 points would fill 2200 / 4000 = 0.55.
  EXPECT_NEAR(hud->levelProgressSlider->fillAmount(),
              static_cast<float>(3200 - current) / static_cast<float>(next - current), 1e-5f);
  EXPECT_EQ(hud->pointsCollectedUI->text(), "冒险点: 0") << "none collected in this run yet";
}

}  // namespace
}  // namespace wk
