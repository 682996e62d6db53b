/*
 * Writes the stored currency into the points label each time the page is enabled.
 */
#include "menus/spell_shop_ui.h"

#include "common/text_format.h"
#include "persistence/controller.h"
#include "platform/ui/text.h"

namespace wk {

void SpellShopUI::UpdateUI() {
  if (totalAdventurePointsText) totalAdventurePointsText->set_text(FormatThousands(Controller::GetCurrency()));
}

}  // namespace wk
