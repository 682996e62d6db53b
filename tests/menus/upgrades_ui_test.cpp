// The upgrades page: prices, bars and the purchase of each stat.
#include "menus/upgrades_ui.h"

#include "menu_fixture.h"
#include "persistence/controller.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace wk {
namespace {

// Runs the same purchase checks over strength, attack and stamina, using a table that pairs each
// row of the page with the functions reading its stat and price. The cases set the currency, tap
// the real buy button and compare the stored values with the texts and bars on screen. The loops
// share one store, so each pass has to leave the currency as the next one needs it.
struct StatCase {
  const char* name;  // of the row's objects
  UpgradesUI::Stat which;
  int32_t (*stat)();
  int32_t (*price)();
  int32_t step;
};

// A purchase raises the three stats by different amounts, so each row carries its own step.
const StatCase kStats[] = {
    {"Strength", UpgradesUI::Stat::kStrength, &Controller::GetStrength, &Controller::GetStrengthUpgradePrice, 20},
    {"Attack", UpgradesUI::Stat::kAttack, &Controller::GetAttack, &Controller::GetAttackUpgradePrice, 10},
    {"Stamina", UpgradesUI::Stat::kStamina, &Controller::GetStamina, &Controller::GetStaminaUpgradePrice, 2},
};

class UpgradesTest : public test::MenuTest {
 protected:
  UpgradesTest() { ShowTab(kUpgradesTab); }
  UpgradesUI& page() { return *menuUI->upgradesUI; }
  std::string Row(const StatCase& s, const char* part) const {
    return std::string("MenuPanel/Pages/page_upgrades/") + s.name + part;
  }
  Button* BuyButton(const StatCase& s) { return Control<Button>(Row(s, "BuyButton")); }
  // The stat's name appears twice in the path: strength gives StrengthBarTrack/StrengthBar below
  // the page.
  Image* Bar(const StatCase& s) { return Control<Image>(Row(s, "BarTrack/") + s.name + "Bar"); }
  std::string PriceText(const StatCase& s) { return Control<Text>(Row(s, "BuyButton/Label"))->text(); }
};

TEST_F(UpgradesTest, ThePageShowsEachPriceTheBarsAndThePoints) {
  Controller::UpdateCurrency(2500);
  // The currency was changed directly in storage, so the page has to be told to redraw before its
  // texts are read.
  menuUI->UpdateUI();
  for (const StatCase& s : kStats) {
    EXPECT_EQ(PriceText(s), "100 AP") << s.name;
    // A new player already holds one of ten steps, hence a tenth of the bar before anything is
    // bought.
    EXPECT_FLOAT_EQ(Bar(s)->fillAmount(), 0.1f) << s.name;
  }
  EXPECT_EQ(page().adventurePointsText->text(), "2,500");
}

TEST_F(UpgradesTest, WithExactlyThePriceAPurchaseSucceedsAndLeavesNothing) {
  for (const StatCase& s : kStats) {
    SCOPED_TRACE(s.name);
    const int32_t before = s.stat();
    // The purchase spends everything, so each pass starts from zero and this adds exactly the
    // price.
    Controller::UpdateCurrency(s.price());
    HostBridge::ClearCalls();
    Tap(*BuyButton(s));
    EXPECT_EQ(Controller::GetCurrency(), 0);
    EXPECT_EQ(s.stat(), before + s.step);
    EXPECT_EQ(s.price(), 200);
    EXPECT_EQ(PriceText(s), "200 AP");
    EXPECT_FLOAT_EQ(Bar(s)->fillAmount(), 0.2f);
    EXPECT_EQ(page().adventurePointsText->text(), "0");
    EXPECT_EQ(HostBridge::calls(), std::vector<std::string>{"ShowAD"}) << "the interstitial chance";
  }
}

TEST_F(UpgradesTest, OnePointShortRefusesWithTheMessageAndSpendsNothing) {
  for (const StatCase& s : kStats) {
    SCOPED_TRACE(s.name);
    const int32_t before = s.stat();
    Controller::UpdateCurrency(s.price() - 1);
    Tap(*BuyButton(s));
    EXPECT_EQ(PopupText(), "没有足够的冒险点\n购买此项目。");
    EXPECT_EQ(Controller::GetCurrency(), s.price() - 1);
    EXPECT_EQ(s.stat(), before);
    EXPECT_EQ(s.price(), 100);
    // The message locks the page behind it, so it has to be closed before the next stat's button
    // can be tapped.
    Tap(*popup().button);
    EXPECT_FALSE(popup().IsShown()) << "its button closes it";
    // Takes back the points that were not spent, 99 at a price of 100, so the next stat again
    // starts one short.
    Controller::UpdateCurrency(-Controller::GetCurrency());
  }
}

TEST_F(UpgradesTest, TheTenthStepHidesTheBuyButtonAndAnEleventhIsRefused) {
  Controller::UpdateCurrency(1'000'000);
  for (const StatCase& s : kStats) {
    SCOPED_TRACE(s.name);
    // Counts from 1 because the first step is already held: a limit of ten leaves nine purchases.
    for (int points = 1; points < UpgradesUI::kMaxPoints; ++points) {
      ASSERT_TRUE(BuyButton(s)->gameObject().activeInHierarchy()) << "at step " << points;
      Tap(*BuyButton(s));
    }
    EXPECT_FLOAT_EQ(Bar(s)->fillAmount(), 1.0f);
    EXPECT_FALSE(BuyButton(s)->gameObject().activeInHierarchy());
    const int32_t points = Controller::GetCurrency(), stat = s.stat(), price = s.price();
    // Bypasses the hidden button to ask the page directly. The refusal must leave points, stat and
    // price as they were just before.
    EXPECT_FALSE(page().Upgrade(s.which)) << "the stat itself refuses an eleventh step";
    EXPECT_EQ(Controller::GetCurrency(), points);
    EXPECT_EQ(s.stat(), stat);
    EXPECT_EQ(s.price(), price);
  }
}

}  // namespace
}  // namespace wk
