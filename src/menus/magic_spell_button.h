#pragma once
// MagicSpellButton: one spell of the spell shop, and the static store of spell charges that the
// HUD, the shop and the surprise pickups share.
//
// Charges are plain integers in the preference storage (not encoded), one key per spell:
// "purchasedMagicSpell" followed by the MagicType value's name ("purchasedMagicSpellkFireball").
// A missing key reads 0; every change is flushed at once; a count never goes below 0 (nor above
// the largest int). Values outside MagicType read 0 and are never written.
//
//   MagicSpellButton::PurchaseMagicSpell(MagicType::kFireball, 1);   // a free charge (pickups)
//   if (MagicSpellButton::GetMagicSpellCount(MagicType::kIceBall) > 0)
//     MagicSpellButton::UpdateMagicSpellCount(MagicType::kIceBall, -1);  // a cast spends one
//
// The button, while its page is shown: locked below `unlockLevel` (its lock label reads
// "Level N", the count is hidden), unlocked otherwise (the count shows when above 0); the price
// reads "<purchasePrice>AP". Pressing it buys `purchaseCount` charges for `purchasePrice` points.
#include <string>

#include "common/constants.h"
#include "gameflow/base_ui_panel.h"

namespace wk {

class CraftItemsUI;
class Text;

class MagicSpellButton : public BaseUIPanel {
 public:
  static constexpr const char* kKeyPrefix = "purchasedMagicSpell";

  // ---- The charge store
  static std::string MagicSpellKey(MagicType type);
  static int GetMagicSpellCount(MagicType type);
  // Adds `delta` (negative spends), clamped at 0, and saves at once.
  static void UpdateMagicSpellCount(MagicType type, int delta);
  // Adds `count` charges (a purchase or a free pickup).
  static void PurchaseMagicSpell(MagicType type, int count) { UpdateMagicSpellCount(type, count); }

  // ---- The shop button (set on the scene object)
  Ref<CraftItemsUI> craftItemsUI;
  MagicType magicType = MagicType::kFireball;
  Ref<Text> priceText;
  Ref<Text> countText;
  Ref<Text> unlockLevelText;
  int unlockLevel = 0;
  int purchasePrice = 0;
  int purchaseCount = 1;

  bool IsUnlocked() const;
  // Redraws the lock label, the count and the price.
  void UpdateUI();
  void OnPurchasePressed();

 protected:
  void OnEnable() override { UpdateUI(); }

 private:
  void ShowMessage(const std::string& text);
};

}  // namespace wk
