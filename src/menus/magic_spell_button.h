#pragma once
// MagicSpellButton: one spell of the spell shop. The charges it sells are the run's
// (RunServices::spellCharges, see persistence/spell_charges.h).
//
// The button, while its page is shown: locked below `unlockLevel` (its lock label reads
// "Level N", the count is hidden), unlocked otherwise (the count shows when above 0); the price
// reads "<purchasePrice>AP". Pressing it buys `purchaseCount` charges for `purchasePrice` points.
#include <string>

#include "common/constants.h"
#include "widgets/base_ui_panel.h"

namespace wk {

class SpellShopUI;
class Text;

class MagicSpellButton : public BaseUIPanel {
 public:
  // ---- Set on the scene object
  Ref<SpellShopUI> spellShopUI;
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
