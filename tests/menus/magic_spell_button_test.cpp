// The spell shop: its offers and its buttons.
#include "menus/magic_spell_button.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "content/ui/spell_shop_offers.h"
#include "menu_fixture.h"
#include "menus/spell_shop_ui.h"
#include "persistence/controller.h"
#include "platform/storage/prefs_table.h"
#include "platform/ui/button.h"
#include "support/progression_fixture.h"

namespace wk {
namespace {

// Checks the table of spell offers by itself, then the shop's cards in the real menu. The shop
// tests bring the player to a level, press a card found by its spell's name, and read the popup,
// the points and the charges. The level follows all points ever earned while a purchase is paid
// from the points still held, so ReachLevel can leave a player at a level with nothing to spend. A
// card does not follow points added directly through Controller, so the tests call UpdateUI or
// open the page again before reading its lock or count.
TEST(SpellShopOffersTest, EverySpellIsOnSaleOnceAndTheyOpenOverTheFirstTenLevels) {
  const auto& offers = content::SpellShopOffers();
  std::set<MagicType> types;
  // Starts below the lowest level allowed, so the first offer passes. Equal levels pass too, which
  // lets several spells open together.
  int previousLevel = 0;
  for (const content::SpellOffer& o : offers) {
    types.insert(o.type);
    EXPECT_GE(o.unlockLevel, 1);
    EXPECT_LE(o.unlockLevel, 10);
    EXPECT_GE(o.unlockLevel, previousLevel) << "listed in the order they open";
    EXPECT_GT(o.purchasePrice, 0);
    EXPECT_GE(o.purchaseCount, 1);
    previousLevel = o.unlockLevel;
  }
  EXPECT_EQ(types.size(), static_cast<size_t>(kMagicTypeCount));
  EXPECT_EQ(offers.front().unlockLevel, 1);
  EXPECT_EQ(offers.back().unlockLevel, 10);
}

// ---- The shop's buttons ------------------------------------------------------------------------

class SpellShopTest : public test::MenuTest {
 protected:
  // The page is opened here because the cards can be tapped only while it is shown.
  SpellShopTest() { ShowTab(kMagicTab); }
  std::string CardPath(MagicType t) const {
    return std::string("MenuPanel/Pages/page_magic/Spell_") + std::string(MagicTypeName(t));
  }
  MagicSpellButton& Card(MagicType t) { return *Control<MagicSpellButton>(CardPath(t)); }
  bool LockShown(MagicType t) { return Shown(CardPath(t) + "/LockLabel"); }
  bool CountShown(MagicType t) { return Shown(CardPath(t) + "/CountBadge"); }
  void Press(MagicType t) { Tap(*Control<Button>(CardPath(t))); }
  // Earns the total points of `level` (level L begins near L^1.3 × 1000), then spends them.
  static void ReachLevel(int level) {
    while (Controller::GetLevel() < level) {
      // Adds the points missing to the next level, and at least 1, so the loop moves on even when
      // that difference is 0 or less.
      Controller::UpdateCurrency(std::max(1, Controller::GetNextLevelValue() - Controller::GetTotalCurrency()));
    }
    // Takes the held points to 0. The total behind the level must not fall with them, or the level
    // just reached would be lost.
    Controller::UpdateCurrency(-Controller::GetCurrency());
  }
};

TEST_F(SpellShopTest, ALockedSpellShowsItsLevelAndPressingItExplainsWithoutSpending) {
  MagicSpellButton& fireball = Card(MagicType::kFireball);
  ASSERT_EQ(fireball.unlockLevel, 1);
  EXPECT_TRUE(LockShown(MagicType::kFireball));
  EXPECT_FALSE(CountShown(MagicType::kFireball));
  EXPECT_EQ(fireball.unlockLevelText->text(), "Level 1");
  EXPECT_EQ(fireball.priceText->text(), std::to_string(fireball.purchasePrice) + "AP");

  Controller::SetIds("", "", "", "", "", "", "");
  // Opening the tab may already have called the host; the list compared below should hold only
  // what the press caused.
  HostBridge::ClearCalls();
  Press(MagicType::kFireball);
  EXPECT_EQ(PopupText(), "你必须达到级别 1 购买此商品。");
  EXPECT_EQ(run->spellCharges->Count(MagicType::kFireball), 0);
  EXPECT_EQ(HostBridge::calls(), std::vector<std::string>{"ShowAD"});
}

TEST_F(SpellShopTest, AtItsLevelTheSpellSellsForExactlyItsPriceAndNotForAPointLess) {
  ReachLevel(1);
  MagicSpellButton& fireball = Card(MagicType::kFireball);
  fireball.UpdateUI();
  EXPECT_FALSE(LockShown(MagicType::kFireball));
  EXPECT_FALSE(CountShown(MagicType::kFireball)) << "no charges yet";

  Controller::UpdateCurrency(fireball.purchasePrice - 1);
  Press(MagicType::kFireball);
  EXPECT_EQ(PopupText(), "没有足够的冒险点数来购买此物品");
  EXPECT_EQ(Controller::GetCurrency(), fireball.purchasePrice - 1);
  EXPECT_EQ(run->spellCharges->Count(MagicType::kFireball), 0);
  // The popup must be gone before the next press, since the purchase is then checked to show none.
  Tap(*popup().button);

  // One point on top of price minus 1 makes exactly the price, so the purchase has to leave 0.
  Controller::UpdateCurrency(1);
  Press(MagicType::kFireball);
  EXPECT_FALSE(popup().IsShown());
  EXPECT_EQ(Controller::GetCurrency(), 0);
  EXPECT_EQ(run->spellCharges->Count(MagicType::kFireball), fireball.purchaseCount);
  EXPECT_TRUE(CountShown(MagicType::kFireball));
  EXPECT_EQ(fireball.countText->text(), std::to_string(fireball.purchaseCount));
  EXPECT_EQ(menuUI->spellShopUI->totalAdventurePointsText->text(), "0") << "the shop's points follow";
}

TEST_F(SpellShopTest, BuyingOneChargeWithOneHeldShowsTwo) {
  // No offer opens later than level 10, so this spell is on sale whatever its own level is.
  ReachLevel(10);
  MagicSpellButton& super = Card(MagicType::kSuper);
  // The expected 2 is one charge held plus one bought, which holds only while a purchase gives a
  // single charge.
  ASSERT_EQ(super.purchaseCount, 1);
  run->spellCharges->Add(MagicType::kSuper, 1);
  super.UpdateUI();
  EXPECT_EQ(super.countText->text(), "1");
  Controller::UpdateCurrency(super.purchasePrice);
  Press(MagicType::kSuper);
  EXPECT_EQ(super.countText->text(), "2");
  EXPECT_EQ(run->spellCharges->Count(MagicType::kSuper), 2);
}

TEST_F(SpellShopTest, OpeningThePageShowsEachSpellAsTheLevelAllows) {
  ReachLevel(4);
  // The page was already open when the level rose; leaving and returning makes it refresh its
  // cards.
  ShowTab(kMainTab);
  ShowTab(kMagicTab);
  for (const content::SpellOffer& o : content::SpellShopOffers()) {
    // A spell whose level equals the player's is open: at level 4 only those from 5 upwards stay
    // locked.
    EXPECT_EQ(LockShown(o.type), o.unlockLevel > 4) << MagicTypeName(o.type);
  }
}

}  // namespace
}  // namespace wk
