/*
 * Sells stat upgrades and draws their state. Access maps a stat to its three Controller functions,
 * so drawing and buying share one path for all three stats. A button press goes through Pressed to
 * Upgrade, which checks the limit and the currency, pays, raises the stat and redraws. The values
 * live in Controller; the page keeps no copy.
 */
#include "menus/upgrades_ui.h"

#include "camera_audio/sound_manager.h"
#include "common/text_format.h"
#include "menus/menu_ui.h"
#include "persistence/controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/hx_player.h"
#include "services/advertising_system.h"

namespace wk {
namespace {

struct StatAccess {
  int32_t (*points)();
  int32_t (*price)();
  void (*raise)();  // raises the stat and doubles its price
};

StatAccess Access(UpgradesUI::Stat stat) {
  switch (stat) {
    case UpgradesUI::Stat::kStrength:
      return {&Controller::GetStrengthPoints, &Controller::GetStrengthUpgradePrice, &Controller::UpdateStrength};
    case UpgradesUI::Stat::kAttack:
      return {&Controller::GetAttackPoints, &Controller::GetAttackUpgradePrice, &Controller::UpdateAttack};
    case UpgradesUI::Stat::kStamina:
      // Stamina takes the return after the switch, which also gives the function a result on every
      // path.
      break;
  }
  return {&Controller::GetStaminaPoints, &Controller::GetStaminaUpgradePrice, &Controller::UpdateStamina};
}

void ShowBar(const Ref<Image>& bar, const Ref<Text>& priceText, UpgradesUI::Stat stat) {
  StatAccess a = Access(stat);
  // Both sides are cast because integer division would give 0 for every step below 10; 3 points
  // fill 0.3 of the bar.
  float fill = static_cast<float>(a.points()) / static_cast<float>(UpgradesUI::kMaxPoints);
  if (bar) bar->set_fillAmount(fill);
  if (!priceText) return;
  priceText->set_text(std::to_string(a.price()) + " AP");
  // The buy button is the price text's parent.
  if (Transform* button = priceText->transform().parent()) button->gameObject().SetActive(fill < 1.0f);
}

}  // namespace

void UpgradesUI::UpdateUI() {
  if (adventurePointsText) adventurePointsText->set_text(FormatThousands(Controller::GetCurrency()));
  ShowBar(strengthSlider, strengthUpgradeText, Stat::kStrength);
  ShowBar(attackSlider, attackUpgradeText, Stat::kAttack);
  ShowBar(staminaSlider, staminaUpgradeText, Stat::kStamina);
  // A bought attack reaches the live creature's bite (without the start's cap).
  if (HxPlayer* player = run ? run->player.get() : nullptr) player->UpdateDamageValue();
}

void UpgradesUI::Pressed(Stat stat) {
  // Comes before the purchase is tried, so it also happens when Upgrade refuses.
  AdvertisingSystem::ShowAD();
  Upgrade(stat);
  PlayButtonClickSound();
}

bool UpgradesUI::Upgrade(Stat stat) {
  StatAccess a = Access(stat);
  // Checked before the price, so a full stat never brings up the popup.
  if (a.points() >= kMaxPoints) return false;
  // Read before raise() doubles it: at a price of 100, 100 is paid and the next step costs 200.
  const int32_t price = a.price();
  if (Controller::GetCurrency() < price) {
    if (MenuUI* menu = menuUI.get()) menu->ShowClosablePopup("没有足够的冒险点\n购买此项目。");
    return false;
  }
  Controller::UpdateCurrency(-price);
  a.raise();
  if (MenuUI* menu = menuUI.get()) {
    menu->UpdateUI();  // refreshes this page too
  } else {
    UpdateUI();
  }
  if (SoundManager* s = Sounds()) s->Play(Sound::kUpgrade);
  return true;
}

}  // namespace wk
