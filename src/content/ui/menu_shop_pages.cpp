// The pages that spend points: the spell shop and the upgrades.
#include "content/ui/menu_pages.h"
#include "content/ui/menu_widgets.h"
#include "content/ui/spell_shop_offers.h"
#include "gameflow/game_ui.h"
#include "menus/magic_spell_button.h"
#include "menus/menu_ui.h"
#include "menus/spell_shop_ui.h"
#include "menus/upgrades_ui.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wk::content::menu {
namespace {

// "冒险点  1,234" across the top of a page.
Text& PointsHeader(Transform& page) {
  // Label and value mirror each other around the middle of the page: one ends at -10,
  // right-aligned, the other begins at 10, left-aligned. The pair stays together however many
  // digits the number has.
  AddText("PointsLabel", &page, {{0.5f, 1.0f}, {-100.0f, -4.0f}, {180.0f, 44.0f}}, "冒险点", 28,
          TextAnchor::kMiddleRight, kMuted);
  return AddText("PointsText", &page, {{0.5f, 1.0f}, {100.0f, -4.0f}, {180.0f, 44.0f}}, "0", 32, TextAnchor::kMiddleLeft,
                 kGold);
}

// The whole card is one button. Its own label stays empty, as the name, price and count are
// separate texts, and its handler is added last because it needs the component created further
// down.
void SpellCard(Transform& grid, SpellShopUI& shop, const SpellOffer& offer, Vector2 at, Vector2 upright) {
  Button& card = Portrait(AddMenuButton(std::string("Spell_") + std::string(MagicTypeName(offer.type)), &grid,
                                        {{0.5f, 0.5f}, at, {290.0f, 180.0f}}, "", kButton, 28, nullptr),
                          {{0.5f, 0.5f}, upright, {290.0f, 180.0f}});
  Transform& t = card.transform();
  AddText("Name", &t, {{0.5f, 1.0f}, {0.0f, -14.0f}, {200.0f, 44.0f}}, offer.label, 32);
  Text& price =
      AddText("Price", &t, {{0.5f, 0.0f}, {0.0f, 12.0f}, {260.0f, 38.0f}}, "", 26, TextAnchor::kMiddleCenter, kGold);

  // Badge and lock both come from AddCard(), so a press on them still reaches the button beneath.
  Image& countBadge = AddCard("CountBadge", &t, {{1.0f, 1.0f}, {-10.0f, -10.0f}, {60.0f, 42.0f}}, kPlay);
  Text& count = AddText("Count", &countBadge.transform(), {}, "0", 26);
  RectTransform::Of(count.gameObject()).Stretch();

  // The lock covers all but the price strip, which shows in both states.
  Image& lock = AddCard("LockLabel", &t, {}, kDim);
  // The inset of 56 at the bottom leaves the price clear, whose top is at 12 + 38 = 50. The lock
  // is then 180 - 56 = 124 tall, and the level text below gets 68 of it.
  RectTransform::Of(lock.gameObject()).Stretch(0, 56, 0, 0);
  Text& level = AddText("UnlockLevel", &lock.transform(), {}, "", 30);
  RectTransform::Of(level.gameObject()).Stretch(0, 0, 0, 56);  // below the name, which stays readable

  // The component carries everything the card needs later: the texts to update, the shop it
  // belongs to and the terms copied from the offer.
  MagicSpellButton* spell = card.gameObject().AddComponent<MagicSpellButton>();
  spell->spellShopUI = Ref<SpellShopUI>(&shop);
  spell->magicType = offer.type;
  spell->priceText = Ref<Text>(&price);
  spell->countText = Ref<Text>(&count);
  spell->unlockLevelText = Ref<Text>(&level);
  spell->unlockLevel = offer.unlockLevel;
  spell->purchasePrice = offer.purchasePrice;
  spell->purchaseCount = offer.purchaseCount;
  card.onClick.Add([spell] { spell->OnPurchasePressed(); });
}

// One stat as data: pointers to the members of UpgradesUI let a single function build every row.
// The bars share one type, as do the prices and the handlers, so a row that mixes two stats would
// still compile; keep each row to one stat.
struct StatRow {
  const char* name;
  const char* label;
  Color color;
  Ref<Image> UpgradesUI::*bar;
  Ref<Text> UpgradesUI::*price;
  void (UpgradesUI::*press)();
};

// A label, a bar and a buy button in a row; upright, the bar goes under the label and button.
void UpgradeRow(Transform& page, UpgradesUI& ui, const StatRow& row, float y, float uprightY) {
  const Vector2 centre{0.5f, 0.5f};
  // `uprightY` is the middle of a two-line block, with the label and button 35 above it and the
  // bar 35 below. At 220 the button covers 220 to 290 and the bar 168 to 202.
  Portrait(AddText(std::string(row.name) + "Label", &page, {centre, {-520.0f, y}, {160.0f, 50.0f}}, row.label, 32,
                   TextAnchor::kMiddleLeft),
           {centre, {-240.0f, uprightY + 35.0f}, {160.0f, 50.0f}});
  Image& bar = AddFillBar(std::string(row.name) + "Bar", &page, {centre, {-70.0f, y}, {600.0f, 34.0f}}, row.color);
  // AddFillBar() returns the fill, which is stretched inside its track. The track has to be moved,
  // and the fill follows; placing the fill itself would undo its stretch.
  PortraitPlace(bar.transform().parent()->gameObject(), {centre, {0.0f, uprightY - 35.0f}, {640.0f, 34.0f}});  // the track
  ui.*row.bar = Ref<Image>(&bar);
  UpgradesUI* target = &ui;
  // Copied because `row` refers to a table local to BuildUpgradesPage(), gone before the first
  // press.
  auto press = row.press;
  Button& buy = Portrait(AddMenuButton(std::string(row.name) + "BuyButton", &page, {centre, {420.0f, y}, {240.0f, 70.0f}},
                                       "", kOffer, 30, [target, press] { (target->*press)(); }),
                         {centre, {200.0f, uprightY + 35.0f}, {240.0f, 70.0f}});
  // The button's own label doubles as the price text. It is created empty above and found here as
  // the button's child.
  ui.*row.price = Ref<Text>(buy.gameObject().GetComponentInChildren<Text>(true));
}

}  // namespace

GameObject& BuildSpellShopPage(Transform& parent, MenuUI& menu) {
  GameObject& page = Page("page_magic", parent);
  SpellShopUI* shop = page.AddComponent<SpellShopUI>();
  shop->menuUI = Ref<MenuUI>(&menu);
  shop->totalAdventurePointsText = Ref<Text>(&PointsHeader(page.transform()));
  menu.spellShopUI = Ref<SpellShopUI>(shop);
  const auto& offers = SpellShopOffers();
  for (size_t i = 0; i < offers.size(); ++i) {
    // Four columns at -450, -150, 150 and 450. Cards 290 wide leave gaps of 10, and the outer edge
    // at 595 stays within the page's 620.
    float x = -450.0f + 300.0f * static_cast<float>(i % 4);
    // Two rows only, so the grid has room for eight offers: index 8 would land on the card of
    // index 4. The lower row ends at -215, just above the page edge at -220.
    float y = i < 4 ? 75.0f : -125.0f;
    // Upright: two columns of four.
    const Vector2 upright{i % 2 == 0 ? -150.0f : 150.0f, 300.0f - 200.0f * static_cast<float>(i / 2)};
    // The upright row comes from the integer division i / 2: index 5 is odd, so x is 150, and 5 /
    // 2 = 2 gives y = 300 - 400 = -100.
    SpellCard(page.transform(), *shop, offers[i], {x, y}, upright);
  }
  page.SetActive(false);
  return page;
}

GameObject& BuildUpgradesPage(Transform& parent, MenuUI& menu, GameUI& hud) {
  GameObject& page = Page("page_upgrades", parent);
  UpgradesUI* ui = page.AddComponent<UpgradesUI>();
  ui->menuUI = Ref<MenuUI>(&menu);
  // This page alone takes the HUD as well as the menu, because its component holds a reference to
  // both.
  ui->gameUI = Ref<GameUI>(&hud);
  ui->adventurePointsText = Ref<Text>(&PointsHeader(page.transform()));
  menu.upgradesUI = Ref<UpgradesUI>(ui);
  const StatRow rows[] = {
      {"Strength", "力量", Color::FromBytes(214, 64, 58), &UpgradesUI::strengthSlider, &UpgradesUI::strengthUpgradeText,
       &UpgradesUI::OnUpgradeStrengthPressed},
      {"Attack", "攻击", Color::FromBytes(230, 150, 40), &UpgradesUI::attackSlider, &UpgradesUI::attackUpgradeText,
       &UpgradesUI::OnUpgradeAttackPressed},
      {"Stamina", "耐力", Color::FromBytes(90, 200, 90), &UpgradesUI::staminaSlider, &UpgradesUI::staminaUpgradeText,
       &UpgradesUI::OnUpgradeStaminaPressed},
  };
  // The rows fall at 90, -20 and -130 in landscape and at 220, 20 and -180 upright, where each
  // needs a larger step because it has two lines.
  float y = 90.0f, upright = 220.0f;
  for (const StatRow& row : rows) {
    UpgradeRow(page.transform(), *ui, row, y, upright);
    y -= 110.0f;
    upright -= 200.0f;
  }
  page.SetActive(false);
  return page;
}

}  // namespace wk::content::menu
