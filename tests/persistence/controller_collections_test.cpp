// Collection, task and customisation flags: exact logical keys, markers and free items.
#include <gtest/gtest.h>

#include <functional>

#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "support/progression_fixture.h"

namespace wk {
namespace {

// Checks the one-time flags and the per-character choices of the progression facade against the
// logical keys they are stored under. A table of setter, getter, key and marker drives one
// parameterised test, and separate tests cover defaults, items owned without a write, foreign
// markers, colliding keys and the completeness check. Tests write through Controller and read
// through HxPlayerPrefs, or the reverse, so a changed key text fails here even while setter and
// getter still agree. They count on starting with an empty store.
class ControllerCollectionsTest : public test::ProgressionTest {};

// One row ties a setter to the getter that must see it. The lambdas bind the arguments, so calls
// with two indices, one or none fit the same signature.
struct FlagCase {
  const char* name;
  std::function<void()> set;
  std::function<bool()> isSet;
  // The key as HxPlayerPrefs takes it. The store itself holds an encoded form of it.
  const char* logicalKey;
  // The exact value the setter must leave: 1234 for the two task rows, 1212 for the rest.
  int32_t marker;
};

class ControllerFlagTest : public ControllerCollectionsTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ControllerFlagTest, StoresItsMarkerUnderItsKey) {
  const FlagCase& c = GetParam();
  // The flag has to read clear first; otherwise a getter that returned true by default would pass
  // the check after the set.
  EXPECT_FALSE(c.isSet());
  c.set();
  EXPECT_TRUE(c.isSet());
  EXPECT_EQ(HxPlayerPrefs::GetInt(c.logicalKey), c.marker);
  EXPECT_EQ(prefs.store.values().size(), 1u);  // nothing else written
}

// Keys built from an enum end in its numeric value, so the rows also fix enumerator values:
// kPlasma must stay 5 and kFeatherGreen 3. Task 6 ends in -0-6, while mini task (3, 2) joins both
// numbers into -0-32. The last argument turns each row's name into part of the test name, so names
// must be unique.
INSTANTIATE_TEST_SUITE_P(
    Flags, ControllerFlagTest,
    ::testing::Values(
        FlagCase{"Magic", [] { Controller::CraftMagic(MagicType::kPlasma); },
                 [] { return Controller::IsMagicCrafted(MagicType::kPlasma); }, "magicKey_5", 1212},
        FlagCase{"TatooCraft", [] { Controller::CraftTatoo(3); }, [] { return Controller::IsTatooCrafted(3); },
                 "tatooCraftKey_3", 1212},
        FlagCase{"Key", [] { Controller::UnlockKey(KeyType::kSilver); },
                 [] { return Controller::IsKeyUnlocked(KeyType::kSilver); }, "keyKey_1", 1212},
        FlagCase{"Chest", [] { Controller::UnlockChest(ChestType::kGreen); },
                 [] { return Controller::IsChestUnlocked(ChestType::kGreen); }, "chestKey_3", 1212},
        FlagCase{"Book", [] { Controller::UnlockBook(BookType::kBlue); },
                 [] { return Controller::IsBookUnlocked(BookType::kBlue); }, "BKlfkslkdapodpoeqpwewoi_2", 1212},
        FlagCase{"Gem", [] { Controller::UnlockGem(GemType::kPink); },
                 [] { return Controller::IsGemUnlocked(GemType::kPink); }, "gemKey_2", 1212},
        FlagCase{"Potion", [] { Controller::UnlockPotion(PotionType::kRed); },
                 [] { return Controller::IsPotionUnlocked(PotionType::kRed); }, "potionKey_0", 1212},
        FlagCase{"OtherMagicItem", [] { Controller::UnlockOtherMagicItem(OtherMagicItemType::kFeatherGreen); },
                 [] { return Controller::IsOtherMagicItemUnlocked(OtherMagicItemType::kFeatherGreen); },
                 "otherMagicItemKey_3", 1212},
        FlagCase{"SpawnPoint", [] { Controller::UnlockSpawnPoint(7); },
                 [] { return Controller::IsSpawnPointUnlocked(7); }, "spawnPointKey_7", 1212},
        FlagCase{"FamilyFriend", [] { Controller::MakeFamilyFriend(4); }, [] { return Controller::IsFamilyFriend(4); },
                 "FLKasdpwpwoeop_4", 1212},
        FlagCase{"CubBorn", [] { Controller::CubBorned(); }, [] { return Controller::IsCubBorned(); }, "cubBornKey",
                 1212},
        FlagCase{"Task", [] { Controller::CompleteTask(6); }, [] { return Controller::IsTaskCompleted(6); },
                 "TKldkaskdlskeowqpop-0-6", 1234},
        FlagCase{"MiniTask", [] { Controller::CompleteMiniTask(3, 2); },
                 [] { return Controller::IsMiniTaskCompleted(3, 2); }, "MTKldkaskdlskeowqpop-0-32", 1234},
        FlagCase{"TexturePurchase", [] { Controller::PurchaseTexture(2, 5); },
                 [] { return Controller::IsTexturePurchased(2, 5); }, "tuskdlasdklsa_2_5", 1212},
        FlagCase{"TatooPurchase", [] { Controller::PurchaseTatoo(0, 2); },
                 [] { return Controller::IsTatooPurchased(0, 2); }, "tatooIndexKey_0_2", 1212},
        FlagCase{"CallSoundPurchase", [] { Controller::PurchaseCallSound(3); },
                 [] { return Controller::IsCallSoundPurchased(3); }, "cSldksalksdalk_3", 1212}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerCollectionsTest, ANewInstallationHasFoundNothing) {
  // One loop serves six enums, which relies on each of them numbering its values from 0 to
  // kCollectibleColours - 1.
  for (int i = 0; i < kCollectibleColours; ++i) {
    EXPECT_FALSE(Controller::IsKeyUnlocked(static_cast<KeyType>(i)));
    EXPECT_FALSE(Controller::IsChestUnlocked(static_cast<ChestType>(i)));
    EXPECT_FALSE(Controller::IsBookUnlocked(static_cast<BookType>(i)));
    EXPECT_FALSE(Controller::IsGemUnlocked(static_cast<GemType>(i)));
    EXPECT_FALSE(Controller::IsPotionUnlocked(static_cast<PotionType>(i)));
    EXPECT_FALSE(Controller::IsOtherMagicItemUnlocked(static_cast<OtherMagicItemType>(i)));
  }
  for (int m = 0; m < kMagicTypeCount; ++m) EXPECT_FALSE(Controller::IsMagicCrafted(static_cast<MagicType>(m)));
  EXPECT_FALSE(Controller::AreAllMagicItemsCollected());
  EXPECT_TRUE(prefs.store.values().empty());  // reading writes nothing
}

TEST_F(ControllerCollectionsTest, FreeItemsAreOwnedFromTheStart) {
  for (int character : {0, 1, 4}) {
    EXPECT_TRUE(Controller::IsTexturePurchased(character, 0));
    EXPECT_TRUE(Controller::IsTexturePurchased(character, 1));
    EXPECT_FALSE(Controller::IsTexturePurchased(character, 2));
    EXPECT_TRUE(Controller::IsTatooPurchased(character, 0));
    EXPECT_FALSE(Controller::IsTatooPurchased(character, 1));
  }
  EXPECT_TRUE(Controller::IsCallSoundPurchased(0));
  EXPECT_FALSE(Controller::IsCallSoundPurchased(1));
  // Free items are recognised by their index, not by a marker written on first use, so the store
  // is still empty after all these reads.
  EXPECT_TRUE(prefs.store.values().empty());
}

TEST_F(ControllerCollectionsTest, AMarkerWrittenByAnotherBuildStillCountsAsSet) {
  // The value is 1, not 1212, and still counts. A getter that compared with the marker would lose
  // items stored with another value.
  HxPlayerPrefs::SetInt("gemKey_0", 1);
  EXPECT_TRUE(Controller::IsGemUnlocked(GemType::kRed));
}

TEST_F(ControllerCollectionsTest, MiniTasksWhoseDigitsJoinAlikeShareOneFlag) {
  // The two numbers are joined without a separator: (11, 2) and (1, 12) both end in 112, so
  // completing one completes the other. Adding a separator would orphan flags that are already
  // stored.
  Controller::CompleteMiniTask(11, 2);
  EXPECT_TRUE(Controller::IsMiniTaskCompleted(1, 12));
  EXPECT_FALSE(Controller::IsMiniTaskCompleted(1, 2));
  EXPECT_FALSE(Controller::IsTaskCompleted(11));
}

TEST_F(ControllerCollectionsTest, AllMagicItemsMeansEveryPotionBookAndOtherItem) {
  for (int i = 0; i < kCollectibleColours; ++i) {
    Controller::UnlockKey(static_cast<KeyType>(i));
    Controller::UnlockChest(static_cast<ChestType>(i));
    Controller::UnlockGem(static_cast<GemType>(i));
    Controller::UnlockPotion(static_cast<PotionType>(i));
    Controller::UnlockBook(static_cast<BookType>(i));
  }
  // Stops one short, so kFeatherGreen, stored under index 3, is the one item missing and the two
  // checks below differ by that single unlock.
  for (int i = 0; i < kCollectibleColours - 1; ++i) Controller::UnlockOtherMagicItem(static_cast<OtherMagicItemType>(i));
  EXPECT_FALSE(Controller::AreAllMagicItemsCollected());
  Controller::UnlockOtherMagicItem(OtherMagicItemType::kFeatherGreen);
  EXPECT_TRUE(Controller::AreAllMagicItemsCollected());
}

TEST_F(ControllerCollectionsTest, CustomisationIndicesAreKeptPerFamilyMember) {
  // The index in use shares its prefix with the purchase flags: tuskdlasdklsa_4 is the choice of
  // character 4, tuskdlasdklsa_2_5 the purchase of texture 5 for character 2. Only the number of
  // suffixes keeps them apart.
  Controller::SetTextureIndex(0, 3);
  Controller::SetTextureIndex(4, 2);
  Controller::SetTatooIndex(4, 5);
  Controller::SetCallSoundIndex(2);
  EXPECT_EQ(HxPlayerPrefs::GetInt("tuskdlasdklsa_0"), 3);
  EXPECT_EQ(HxPlayerPrefs::GetInt("tuskdlasdklsa_4"), 2);
  EXPECT_EQ(HxPlayerPrefs::GetInt("tatooIndexKey_4"), 5);
  EXPECT_EQ(HxPlayerPrefs::GetInt("cSldksalksdalk"), 2);
  EXPECT_EQ(Controller::GetTextureIndex(0), 3);
  // Character 1 was never written, so its index reads 0, which is also a free texture.
  EXPECT_EQ(Controller::GetTextureIndex(1), 0);
  EXPECT_EQ(Controller::GetTatooIndex(4), 5);
  EXPECT_EQ(Controller::GetCallSoundIndex(), 2);
}

}  // namespace
}  // namespace wk
