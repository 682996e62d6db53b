// Spell charges: one stored count per spell, shared by the shop, the HUD and the pickups.
#include "persistence/spell_charges.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "platform/storage/player_prefs.h"
#include "platform/storage/prefs_table.h"

namespace wk {
namespace {

// A store that remembers what was last made durable, to tell a flushed change from a pending one.
class DurableStore final : public PrefsStore {
 public:
  // Filled by Commit alone, so a value that was set but not flushed is absent here or still shows
  // its earlier state.
  std::map<std::string, PrefsValue, std::less<>> durable;

 protected:
  // Changes the working table only; the durable copy stays as it was until Commit.
  void Write(std::string_view key, PrefsValue value) override { table_.Set(key, std::move(value)); }
  const PrefsValue* Read(std::string_view key) const override { return table_.Find(key); }
  void Erase(std::string_view key) override { table_.Erase(key); }
  void EraseAll() override { table_.Clear(); }
  bool Commit() override {
    // Clearing first matters twice: keys erased since the last commit must disappear, and emplace
    // leaves an existing key's old value in place.
    durable.clear();
    for (const auto& [k, v] : table_.values()) durable.emplace(k, v);
    return true;
  }

 private:
  PrefsTable table_;
};

class SpellChargesTest : public ::testing::Test {
 protected:
  // The installed store is remembered before being replaced. The body runs after every member is
  // built, so the store is complete when it is installed.
  SpellChargesTest() : previous_(PlayerPrefs::installed()) { PlayerPrefs::Install(&store); }
  // Runs before the members are destroyed, so PlayerPrefs never keeps a pointer to a dead store.
  ~SpellChargesTest() override { PlayerPrefs::Install(previous_); }
  DurableStore store;
  // Constructed before the fixture's store is installed, so the counts have to be looked up
  // through PlayerPrefs when a method is called.
  SpellCharges charges;

 private:
  PrefsStore* previous_;
};

TEST_F(SpellChargesTest, EachSpellKeepsItsChargesUnderItsOwnKeyAndEveryChangeIsSavedAtOnce) {
  // The keys are spelled out rather than derived because they name saved data: changing a
  // spelling, "Lightening" included, would leave players' stored counts behind.
  const std::pair<MagicType, const char*> keys[] = {{MagicType::kFireball, "purchasedMagicSpellkFireball"},
                                                    {MagicType::kLightening, "purchasedMagicSpellkLightening"},
                                                    {MagicType::kIceBall, "purchasedMagicSpellkIceBall"},
                                                    {MagicType::kInvincibility, "purchasedMagicSpellkInvincibility"},
                                                    {MagicType::kHealth, "purchasedMagicSpellkHealth"},
                                                    {MagicType::kPlasma, "purchasedMagicSpellkPlasma"},
                                                    {MagicType::kPoison, "purchasedMagicSpellkPoison"},
                                                    {MagicType::kSuper, "purchasedMagicSpellkSuper"}};
  // Each spell gets a different amount, 1 up to 8, so a value found under the wrong key would not
  // match.
  int count = 1;
  for (auto [type, key] : keys) {
    // Also shows that no earlier spell in the list wrote under this spell's key.
    EXPECT_EQ(charges.Count(type), 0) << "missing reads 0";
    charges.Add(type, count);
    // An assertion that stops the test, because at() on the next line throws for a missing key.
    ASSERT_TRUE(store.durable.count(key)) << key;
    // std::get throws if the entry holds another type, so this checks the stored type along with
    // the number.
    EXPECT_EQ(std::get<int32_t>(store.durable.at(key)), count) << "a plain integer, flushed";
    ++count;
  }
  EXPECT_EQ(charges.Count(MagicType::kSuper), 8);
  EXPECT_TRUE(charges.Spend(MagicType::kSuper));
  // Spend flushes as well: 8 - 1 = 7 is already in the durable copy.
  EXPECT_EQ(std::get<int32_t>(store.durable.at("purchasedMagicSpellkSuper")), 7);
}

TEST_F(SpellChargesTest, ACountStaysWithinZeroAndTheLargestInt) {
  charges.Add(MagicType::kPoison, 2);
  EXPECT_TRUE(charges.Spend(MagicType::kPoison));
  EXPECT_TRUE(charges.Spend(MagicType::kPoison));
  EXPECT_FALSE(charges.Spend(MagicType::kPoison)) << "none left to spend";
  EXPECT_EQ(charges.Count(MagicType::kPoison), 0);
  // A negative amount is accepted, but 0 - 5 is held at 0.
  charges.Add(MagicType::kPoison, -5);
  EXPECT_EQ(charges.Count(MagicType::kPoison), 0) << "never below zero";
  charges.Add(MagicType::kPoison, std::numeric_limits<int>::max());
  // The sum would overflow int; the count stays at the maximum instead of wrapping to a negative
  // number.
  charges.Add(MagicType::kPoison, 10);
  EXPECT_EQ(charges.Count(MagicType::kPoison), std::numeric_limits<int>::max());

  PlayerPrefs::SetInt("purchasedMagicSpellkHealth", -3);  // not a count we wrote
  EXPECT_EQ(charges.Count(MagicType::kHealth), 0);
  // Adding starts from the count as read, not from the raw entry: 0 + 1 = 1, where -3 + 1 would
  // give -2.
  charges.Add(MagicType::kHealth, 1);
  EXPECT_EQ(charges.Count(MagicType::kHealth), 1);
}

TEST_F(SpellChargesTest, AValueOutsideTheSpellsHoldsNothingAndWritesNothing) {
  // 42 matches none of the spells listed above, so there is no key to read or write.
  const auto bogus = static_cast<MagicType>(42);
  charges.Add(bogus, 3);
  EXPECT_EQ(charges.Count(bogus), 0);
  EXPECT_FALSE(charges.Spend(bogus));
  // Neither Add nor Spend left anything in the committed data.
  EXPECT_TRUE(store.durable.empty());
}

}  // namespace
}  // namespace wk
