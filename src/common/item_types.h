/*
 * Gives the item, pickup, nymph, family, editor and giant kinds as scoped enumerations, so a value
 * needs an explicit cast before it can serve as a number or an index.
 */
#pragma once
// Kinds of collectibles, pickups and editor pages. Values are fixed (they form preference keys).
namespace wk {

enum class BookType { kOrange = 0, kBlack = 1, kBlue = 2, kGreen = 3 };
enum class ChestType { kRed = 0, kBlue = 1, kWood = 2, kGreen = 3 };
enum class GemType { kRed = 0, kBlue = 1, kPink = 2, kGreen = 3 };
enum class KeyType { kGold = 0, kSilver = 1, kBlue = 2, kGreen = 3 };
enum class PotionType { kRed = 0, kBlack = 1, kBlue = 2, kGreen = 3 };
enum class OtherMagicItemType { kClawRed = 0, kSeedsPurple = 1, kCauldronBlue = 2, kFeatherGreen = 3 };
// The length of the six collectible enumerations above, whose values run from 0 to 3. A number
// does not carry over between them: 1 is black for a book, blue for a chest and silver for a key.
inline constexpr int kCollectibleColours = 4;

enum class PickUpType { kPotion = 0, kKey = 1, kPoints = 2 };
enum class NymphState { kIdle = 0, kBlowPetals = 1, kFly = 2 };

enum class SurpriseItemType {
  kFillHunger = 0,
  kDepleteHunger = 1,
  kFreePoints = 2,
  kEnemyGiant = 3,
  kMagicFireball = 4,
  kMagicIceball = 5,
  kMagicInvincibility = 6,
  kMagicThunderbolt = 7,
};

enum class FamilyInteractionState {
  kSitting = 0,
  kMovingTowardsPlayer = 1,
  kAskingPlayer = 2,
  kFightingPlayer = 3,
  kRunningAway = 4,
  kBecomingFamily = 5,
  kBecameFamily = 6,
};

enum class EditorType { kTexture = 0, kTatoo = 1, kCallSound = 2 };

// Giant and clan kinds.
enum class BossType {
  Carnotaurus = 0,
  Dilophosaurus = 1,
  Pterodactly = 2,
  Raptor = 3,
  Spinosaurus = 4,
  Triceratops = 5,
  // The clans continue the giants' numbering, so 0 to 5 are giants and 6 to 11 are clans.
  blueClan = 6,
  brownClan = 7,
  grayClan = 8,
  greenClan = 9,
  redClan = 10,
  stripeClan = 11,
};

}  // namespace wk
