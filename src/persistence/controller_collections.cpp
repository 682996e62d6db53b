// Collectibles, crafting, friends, spawn points and tasks.
#include "persistence/controller.h"
#include "persistence/controller_markers.h"

namespace wk {
namespace {
using namespace controller_detail;

// Each prefix opens the storage keys of one kind of flag, so potion 3 and gem 3 have separate
// entries. If a prefix changes, flags already saved under the old one read as unset.
constexpr const char* kMagicPrefix = "magicKey_";
constexpr const char* kTatooCraftPrefix = "tatooCraftKey_";
constexpr const char* kKeyPrefix = "keyKey_";
constexpr const char* kChestPrefix = "chestKey_";
constexpr const char* kBookPrefix = "BKlfkslkdapodpoeqpwewoi_";
constexpr const char* kGemPrefix = "gemKey_";
constexpr const char* kPotionPrefix = "potionKey_";
constexpr const char* kOtherMagicItemPrefix = "otherMagicItemKey_";
constexpr const char* kSpawnPointPrefix = "spawnPointKey_";
constexpr const char* kFamilyFriendPrefix = "FLKasdpwpwoeop_";
constexpr const char* kCubBornKey = "cubBornKey";
constexpr const char* kTaskPrefix = "TKldkaskdlskeowqpop-0-";
constexpr const char* kMiniTaskPrefix = "MTKldkaskdlskeowqpop-0-";

// The key carries the enumerator's number, not its name: value 3 with potionKey_ gives
// potionKey_3. Renaming an enumerator leaves saved flags alone, but renumbering one ties them to a
// different item.
template <typename Enum>
std::string EnumKey(std::string_view prefix, Enum e) {
  return KeyWith(prefix, static_cast<int32_t>(e));
}

// The checks go through IsFlagSet, which tests for any non-zero value, so the exact marker matters
// only to the stored text. Marking twice writes the same number again and changes nothing.
void Mark(const std::string& key) { HxPlayerPrefs::SetInt(key, kUnlockedMarker); }

std::string MiniTaskKey(int32_t task, int32_t miniTask) {
  return std::string(kMiniTaskPrefix) + std::to_string(task) + std::to_string(miniTask);
}

}  // namespace

// In the pairs below the check and the setter build the same key, so a prefix or argument changed
// on one side alone would separate them. An item that was never marked reads as 0 and counts as
// locked. The setters test no price or condition; whatever gates an unlock has to happen before
// the call.
bool Controller::IsMagicCrafted(MagicType type) { return IsFlagSet(EnumKey(kMagicPrefix, type)); }
void Controller::CraftMagic(MagicType type) { Mark(EnumKey(kMagicPrefix, type)); }
bool Controller::IsTatooCrafted(int32_t tatoo) { return IsFlagSet(KeyWith(kTatooCraftPrefix, tatoo)); }
void Controller::CraftTatoo(int32_t tatoo) { Mark(KeyWith(kTatooCraftPrefix, tatoo)); }
bool Controller::IsKeyUnlocked(KeyType type) { return IsFlagSet(EnumKey(kKeyPrefix, type)); }
void Controller::UnlockKey(KeyType type) { Mark(EnumKey(kKeyPrefix, type)); }
bool Controller::IsChestUnlocked(ChestType type) { return IsFlagSet(EnumKey(kChestPrefix, type)); }
void Controller::UnlockChest(ChestType type) { Mark(EnumKey(kChestPrefix, type)); }
bool Controller::IsBookUnlocked(BookType type) { return IsFlagSet(EnumKey(kBookPrefix, type)); }
void Controller::UnlockBook(BookType type) { Mark(EnumKey(kBookPrefix, type)); }
bool Controller::IsGemUnlocked(GemType type) { return IsFlagSet(EnumKey(kGemPrefix, type)); }
void Controller::UnlockGem(GemType type) { Mark(EnumKey(kGemPrefix, type)); }
bool Controller::IsPotionUnlocked(PotionType type) { return IsFlagSet(EnumKey(kPotionPrefix, type)); }
void Controller::UnlockPotion(PotionType type) { Mark(EnumKey(kPotionPrefix, type)); }
bool Controller::IsOtherMagicItemUnlocked(OtherMagicItemType type) {
  return IsFlagSet(EnumKey(kOtherMagicItemPrefix, type));
}
void Controller::UnlockOtherMagicItem(OtherMagicItemType type) { Mark(EnumKey(kOtherMagicItemPrefix, type)); }
bool Controller::IsSpawnPointUnlocked(int32_t spawnPoint) { return IsFlagSet(KeyWith(kSpawnPointPrefix, spawnPoint)); }
void Controller::UnlockSpawnPoint(int32_t spawnPoint) { Mark(KeyWith(kSpawnPointPrefix, spawnPoint)); }
bool Controller::IsFamilyFriend(int32_t familyNumber) { return IsFlagSet(KeyWith(kFamilyFriendPrefix, familyNumber)); }
void Controller::MakeFamilyFriend(int32_t familyNumber) { Mark(KeyWith(kFamilyFriendPrefix, familyNumber)); }
// There is one such flag for the whole save, so the key takes no number.
bool Controller::IsCubBorned() { return IsFlagSet(kCubBornKey); }
void Controller::CubBorned() { Mark(kCubBornKey); }

// Needs a potion, a book and an other magic item for each index below kCollectibleColours, and
// stops at the first gap. The casts rely on the three enums numbering those entries from 0 in
// step; gems, keys and chests play no part.
bool Controller::AreAllMagicItemsCollected() {
  for (int i = 0; i < kCollectibleColours; ++i) {
    if (!IsPotionUnlocked(static_cast<PotionType>(i)) || !IsBookUnlocked(static_cast<BookType>(i)) ||
        !IsOtherMagicItemUnlocked(static_cast<OtherMagicItemType>(i))) {
      return false;
    }
  }
  return true;
}

bool Controller::IsTaskCompleted(int32_t task) { return IsFlagSet(KeyWith(kTaskPrefix, task)); }
// Writes kTaskMarker where Mark would write kUnlockedMarker; IsTaskCompleted accepts either, as it
// only asks for non-zero.
void Controller::CompleteTask(int32_t task) { HxPlayerPrefs::SetInt(KeyWith(kTaskPrefix, task), kTaskMarker); }
bool Controller::IsMiniTaskCompleted(int32_t task, int32_t miniTask) { return IsFlagSet(MiniTaskKey(task, miniTask)); }
void Controller::CompleteMiniTask(int32_t task, int32_t miniTask) {
  HxPlayerPrefs::SetInt(MiniTaskKey(task, miniTask), kTaskMarker);
}

}  // namespace wk
