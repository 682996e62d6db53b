/*
 * Keeps the spell shop's stock in one table, built on the first call and shared by reference
 * afterwards; unlock level and price rise from row to row while the charges per purchase fall.
 */
#include "content/ui/spell_shop_offers.h"

namespace wk::content {

const std::array<SpellOffer, kMagicTypeCount>& SpellShopOffers() {
  static const std::array<SpellOffer, kMagicTypeCount> offers = {{
      {MagicType::kFireball, "火球", 1, 300, 3},
      {MagicType::kIceBall, "冰球", 2, 400, 3},
      {MagicType::kHealth, "生命", 3, 500, 2},
      {MagicType::kLightening, "闪电", 4, 600, 2},
      {MagicType::kInvincibility, "无敌", 5, 800, 2},
      {MagicType::kPlasma, "等离子", 6, 1000, 2},
      {MagicType::kPoison, "毒液", 8, 1200, 2},
      {MagicType::kSuper, "超级", 10, 2000, 1},
  }};
  return offers;
}

}  // namespace wk::content
