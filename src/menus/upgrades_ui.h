#pragma once
// UpgradesUI: the upgrades page. Three stats (strength, attack, stamina) rise in ten steps; each
// bar shows the stat's step / 10 and its buy button the current price ("100 AP"). A purchase
// costs the price, raises the stat and doubles its price; a full bar hides its buy button and the
// stat refuses further upgrades.
#include "widgets/base_ui_panel.h"

namespace wk {

class GameUI;
class Image;
class MenuUI;
class Text;

class UpgradesUI : public BaseUIPanel {
 public:
  static constexpr int kMaxPoints = 10;

  enum class Stat { kStrength, kAttack, kStamina };

  Ref<MenuUI> menuUI;
  Ref<GameUI> gameUI;
  Ref<Text> adventurePointsText;
  Ref<Image> strengthSlider;  // filled bars
  Ref<Image> attackSlider;
  Ref<Image> staminaSlider;
  Ref<Text> strengthUpgradeText;  // each inside its buy button
  Ref<Text> attackUpgradeText;
  Ref<Text> staminaUpgradeText;

  void Init() { UpdateUI(); }
  void UpdateUI();

  // Each: an interstitial chance, the upgrade, the click sound.
  void OnUpgradeStrengthPressed() { Pressed(Stat::kStrength); }
  void OnUpgradeAttackPressed() { Pressed(Stat::kAttack); }
  void OnUpgradeStaminaPressed() { Pressed(Stat::kStamina); }
  // Returns whether the stat rose.
  bool Upgrade(Stat stat);

  // Spell buttons kept on this page from an older layout: spells are sold in the spell shop.
  void OnPurchaseInvincibilityPressed() { PlayButtonClickSound(); }
  void OnPurchaseIceBallPressed() { PlayButtonClickSound(); }
  void OnPurchaseFireballPressed() { PlayButtonClickSound(); }
  void OnPurchaseLighteningPressed() { PlayButtonClickSound(); }

 protected:
  void OnEnable() override { UpdateUI(); }

 private:
  void Pressed(Stat stat);
};

}  // namespace wk
