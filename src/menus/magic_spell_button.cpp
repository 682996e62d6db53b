#include "menus/magic_spell_button.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "camera_audio/sound_manager.h"
#include "menus/craft_items_ui.h"
#include "menus/menu_ui.h"
#include "persistence/controller.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"
#include "services/advertising_system.h"

namespace wk {
namespace {

bool IsKnown(MagicType type) {
  int v = static_cast<int>(type);
  return v >= 0 && v < kMagicTypeCount;
}

void ShowParent(const Ref<Text>& text, bool shown) {
  if (!text) return;
  if (Transform* parent = text->transform().parent()) parent->gameObject().SetActive(shown);
}

}  // namespace

std::string MagicSpellButton::MagicSpellKey(MagicType type) {
  return std::string(kKeyPrefix) + std::string(MagicTypeName(type));
}

int MagicSpellButton::GetMagicSpellCount(MagicType type) {
  if (!IsKnown(type)) return 0;
  // A negative stored count was not written by us; it holds no charges.
  return std::max(0, PlayerPrefs::GetInt(MagicSpellKey(type), 0));
}

void MagicSpellButton::UpdateMagicSpellCount(MagicType type, int delta) {
  if (!IsKnown(type)) return;
  int64_t next = int64_t{GetMagicSpellCount(type)} + delta;
  next = std::clamp<int64_t>(next, 0, std::numeric_limits<int32_t>::max());
  PlayerPrefs::SetInt(MagicSpellKey(type), static_cast<int32_t>(next));
  PlayerPrefs::FlushLater();
}

bool MagicSpellButton::IsUnlocked() const { return Controller::GetLevel() >= unlockLevel; }

void MagicSpellButton::UpdateUI() {
  if (IsUnlocked()) {
    ShowParent(unlockLevelText, false);
    int count = GetMagicSpellCount(magicType);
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
  MenuUI* menu = craftItemsUI ? craftItemsUI->menuUI.get() : nullptr;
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
  if (Controller::GetCurrency() < purchasePrice) {
    PlayButtonClickSound();
    ShowMessage("没有足够的冒险点数来购买此物品");
    return;
  }
  if (SoundManager* s = Sounds()) s->PlayMagicPurchaseSound();
  Controller::UpdateCurrency(-purchasePrice);
  PurchaseMagicSpell(magicType, purchaseCount);
  UpdateUI();
  if (craftItemsUI) craftItemsUI->UpdateUI();
}

}  // namespace wk
