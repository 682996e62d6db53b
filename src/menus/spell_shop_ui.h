#pragma once
// SpellShopUI: the spell shop page. It shows the points; its MagicSpellButtons sell the charges.
#include "widgets/base_ui_panel.h"

namespace wk {

class MenuUI;
class Text;

class SpellShopUI : public BaseUIPanel {
 public:
  Ref<MenuUI> menuUI;
  Ref<Text> totalAdventurePointsText;

  // The points with thousands separators.
  void UpdateUI();

 protected:
  void OnEnable() override { UpdateUI(); }
};

}  // namespace wk
