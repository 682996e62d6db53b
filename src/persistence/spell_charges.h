#pragma once
// SpellCharges: how many casts of each spell the player owns. Bought in the spell shop, granted
// by surprise boxes (through the HUD facade, which redraws its spell buttons), spent by a cast.
//
// Charges are plain integers in the preference storage (not encoded), one key per spell:
// "purchasedMagicSpell" followed by the MagicType value's name ("purchasedMagicSpellkFireball").
// A missing key reads 0; every change is flushed at once; a count never goes below 0 (nor above
// the largest int). Values outside MagicType read 0 and are never written.
//
//   charges.Add(MagicType::kFireball, 1);           // a purchase or a free pickup
//   if (charges.Spend(MagicType::kIceBall)) Cast();  // false (nothing spent) without a charge
#include <string>

#include "common/constants.h"

namespace wk {

class SpellCharges {
 public:
  static constexpr const char* kKeyPrefix = "purchasedMagicSpell";
  static std::string Key(MagicType type);

  int Count(MagicType type) const;
  void Add(MagicType type, int count);
  // Spends one charge; false when there is none.
  bool Spend(MagicType type);
};

}  // namespace wk
