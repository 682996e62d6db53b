#pragma once
// What the spell shop sells: one offer per spell, opening up over the first ten levels (level L
// begins at L^1.3 × 1000 total points, so level 10 takes about 20,000). Cheap bundles of the
// early spells come first; the strongest spell opens last and sells one charge at a time.
#include <array>

#include "common/constants.h"

namespace wk::content {

struct SpellOffer {
  MagicType type;
  const char* label;  // shown on its button
  int unlockLevel;
  int purchasePrice;  // points
  int purchaseCount;  // charges per purchase
};

const std::array<SpellOffer, kMagicTypeCount>& SpellShopOffers();

}  // namespace wk::content
