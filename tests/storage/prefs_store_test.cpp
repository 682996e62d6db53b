// Typed key/value semantics that every preference store keeps, for the memory and SQLite stores.
#include <gtest/gtest.h>

#include <memory>

#include "platform/storage/memory_prefs_store.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/sqlite_prefs_store.h"
#include "support/memory_prefs.h"
#include "support/temp_dir.h"

namespace wk {
namespace {

struct MemoryStoreFactory {
  std::unique_ptr<PrefsStore> Make() { return std::make_unique<MemoryPrefsStore>(); }
};

// The directory belongs to the factory, so a store it makes is valid only while the factory lives.
struct SqliteStoreFactory {
  test::ScopedTempDir dir;
  std::unique_ptr<PrefsStore> Make() { return std::make_unique<SqlitePrefsStore>(dir.path()); }
};

template <typename Factory>
class PrefsStoreTest : public ::testing::Test {
 protected:
  // The order of these two members matters: the factory is built first because the store comes
  // from it, and it is destroyed last, so the SQLite store closes before its directory is removed.
  Factory factory;
  std::unique_ptr<PrefsStore> store = factory.Make();
};

using StoreKinds = ::testing::Types<MemoryStoreFactory, SqliteStoreFactory>;
// Runs every TYPED_TEST below once per factory, so a new kind of store is held to the same rules
// by adding its factory to the list.
TYPED_TEST_SUITE(PrefsStoreTest, StoreKinds);

TYPED_TEST(PrefsStoreTest, AbsentKeysReadAsTheGivenDefault) {
  // The member needs this-> because the base class depends on the type parameter.
  PrefsStore& s = *this->store;
  EXPECT_FALSE(s.HasKey("missing"));
  EXPECT_EQ(s.GetInt("missing"), 0);
  EXPECT_EQ(s.GetInt("missing", -5), -5);
  EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(s.GetString("missing", "none"), "none");
  EXPECT_EQ(s.GetString("missing"), "");
}

TYPED_TEST(PrefsStoreTest, EachTypeReadsBackAndOtherTypesReadTheDefault) {
  PrefsStore& s = *this->store;
  // The lowest int, written as a subtraction because 2147483648 does not fit in an int and cannot
  // simply be negated.
  s.SetInt("i", -2147483647 - 1);
  s.SetFloat("f", 0.1f);
  s.SetString("t", "虎");
  EXPECT_EQ(s.GetInt("i"), -2147483647 - 1);
  // Compared exactly: 0.1 has no exact binary form, so a store that rounds it through short text
  // would fail here.
  EXPECT_EQ(s.GetFloat("f"), 0.1f);
  EXPECT_EQ(s.GetString("t"), "虎");

  // Reading with the wrong type never converts. The int gives the default 9.0 and not its own
  // value as a float, and the key still counts as present.
  EXPECT_EQ(s.GetFloat("i", 9.0f), 9.0f);
  EXPECT_EQ(s.GetString("i", "d"), "d");
  EXPECT_EQ(s.GetInt("f", 9), 9);
  EXPECT_EQ(s.GetString("f", "d"), "d");
  EXPECT_EQ(s.GetInt("t", 9), 9);
  EXPECT_EQ(s.GetFloat("t", 9.0f), 9.0f);
}

TYPED_TEST(PrefsStoreTest, WritingAnotherTypeReplacesTheValue) {
  PrefsStore& s = *this->store;
  s.SetInt("k", 7);
  s.SetString("k", "seven");
  // The old int must be gone and not merely hidden behind the text, so the default -1 comes back.
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k"), "seven");
}

TYPED_TEST(PrefsStoreTest, DeleteKeyRemovesOneAndDeleteAllRemovesEvery) {
  PrefsStore& s = *this->store;
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  s.DeleteKey("a");
  // Deleting a key that does not exist is allowed and leaves the others alone.
  s.DeleteKey("never-written");
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_TRUE(s.HasKey("b"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("b"));
  s.SetInt("c", 3);  // the store stays usable after DeleteAll
  EXPECT_EQ(s.GetInt("c"), 3);
  EXPECT_TRUE(s.Flush());
}

TYPED_TEST(PrefsStoreTest, KeysAreExactTexts) {
  PrefsStore& s = *this->store;
  // The explicit length of 3 keeps the zero byte inside the key. Without it the text would end at
  // "a".
  const std::string withNul("a\0b", 3);
  s.SetInt("", 1);
  s.SetInt(withNul, 2);
  // Written after the key with the zero byte: a store that cut keys at that byte would overwrite
  // the 2 with this 3 and fail below.
  s.SetInt("a", 3);
  s.SetInt("A", 4);
  EXPECT_EQ(s.GetInt(""), 1);
  EXPECT_EQ(s.GetInt(withNul), 2);
  EXPECT_EQ(s.GetInt("a"), 3);
  EXPECT_EQ(s.GetInt("A"), 4);
}

TEST(PlayerPrefsTest, ForwardsToTheInstalledStore) {
  test::ScopedMemoryPrefs prefs;
  PlayerPrefs::SetInt("n", 4);
  PlayerPrefs::SetFloat("x", 1.5f);
  PlayerPrefs::SetString("s", "t");
  // Read from the store itself, which shows that the static call reached it; the next two lines
  // check the way back.
  EXPECT_EQ(prefs.store.GetInt("n"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("x"), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "t");
  PlayerPrefs::DeleteKey("n");
  EXPECT_FALSE(prefs.store.HasKey("n"));
}

TEST(PlayerPrefsTest, UseWithoutAStoreIsAProgrammingError) {
  // Kept so that it can be put back at the end, because the installed store is shared by the whole
  // process.
  PrefsStore* previous = PlayerPrefs::installed();
  PlayerPrefs::Install(nullptr);
  // EXPECT and not ASSERT, so a failure here still goes on to the line that reinstalls the
  // previous store.
  EXPECT_THROW(PlayerPrefs::GetInt("k"), std::logic_error);
  EXPECT_THROW(PlayerPrefs::SetInt("k", 1), std::logic_error);
  PlayerPrefs::Install(previous);
}

}  // namespace
}  // namespace wk
