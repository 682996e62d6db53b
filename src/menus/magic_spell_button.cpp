/*
 * Draws one spell's lock, count and price, and sells its charges. A purchase passes the level
 * check, then the points check, and only then takes the points and adds charges to the run. Both
 * refusals go through ShowMessage, which reaches the menu's popup by way of the spell shop.
 */
#include "menus/magic_spell_button.h"

#include "camera_audio/sound_manager.h"
#include "menus/menu_ui.h"
#include "menus/spell_shop_ui.h"
#include "persistence/controller.h"
#include "persistence/spell_charges.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "services/advertising_system.h"

namespace wk {
namespace {

void ShowParent(const Ref<Text>& text, bool shown) {
  if (!text) return;
  // Switches the label's parent object, so whatever sits beside the text under that parent shows
  // and hides with it.
  if (Transform* parent = text->transform().parent()) parent->gameObject().SetActive(shown);
}

}  // namespace

bool MagicSpellButton::IsUnlocked() const { return Controller::GetLevel() >= unlockLevel; }

void MagicSpellButton::UpdateUI() {
  if (IsUnlocked()) {
    ShowParent(unlockLevelText, false);
    const SpellCharges* charges = run ? run->spellCharges.get() : nullptr;
    int count = charges ? charges->Count(magicType) : 0;
    // At 0 the old number stays in the text, but its parent is hidden on the next line.
    if (count > 0 && countText) countText->set_text(std::to_string(count));
    ShowParent(countText, count > 0);
  } else {
    if (unlockLevelText) unlockLevelText->set_text("Level " + std::to_string(unlockLevel));
    ShowParent(unlockLevelText, true);
    ShowParent(countText, false);
  }
  if (priceText) priceText->set_text(std::to_string(purchasePrice) + "AP");
}

void MagicSpellButton::ShowMessage(const std::string& text) {
  MenuUI* menu = spellShopUI ? spellShopUI->menuUI.get() : nullptr;
  if (!menu) return;
  menu->ShowClosablePopup(text);
}

void MagicSpellButton::OnPurchasePressed() {
  AdvertisingSystem::ShowAD();
  if (!IsUnlocked()) {
    PlayButtonClickSound();
    ShowMessage("你必须达到级别 " + std::to_string(unlockLevel) + " 购买此商品。");
    return;
  }
  // Having exactly the price is enough: 500 points buy an item at 500 and leave 0.
  if (Controller::GetCurrency() < purchasePrice) {
    PlayButtonClickSound();
    ShowMessage("没有足够的冒险点数来购买此物品");
    return;
  }
  if (SoundManager* s = Sounds()) s->Play(Sound::kMagicPurchase);
  Controller::UpdateCurrency(-purchasePrice);
  if (SpellCharges* charges = run ? run->spellCharges.get() : nullptr) charges->Add(magicType, purchaseCount);
  UpdateUI();
  if (spellShopUI) spellShopUI->UpdateUI();
}

}  // namespace wk
