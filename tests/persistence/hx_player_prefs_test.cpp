// The obfuscating store: storage keys, stored texts, and reading whatever a device holds.
#include <gtest/gtest.h>

#include "persistence/hx_player_prefs.h"
#include "persistence/string_hash.h"
#include "support/memory_prefs.h"

namespace wk {
namespace {

// Pins down how HxPlayerPrefs lays out its values in the store and how it reads them back. SetInt
// and SetLong write a text of two fields joined by a dollar sign, under a key made of the decimal
// StringHash and the logical key, while SetString uses the plain key. The tests write through one
// side and look from the other: either a setter runs and the raw store is inspected, or raw data
// is planted through GetKey and a getter must cope with it.
class HxPlayerPrefsTest : public ::testing::Test {
 protected:
  test::ScopedMemoryPrefs prefs;
  // Refers into prefs, so prefs must stay declared above it: members are initialised in
  // declaration order.
  MemoryPrefsStore& store = prefs.store;
};

TEST_F(HxPlayerPrefsTest, IntegersAreStoredUnderTheHashedKeyAsADoubledText) {
  HxPlayerPrefs::SetInt("abc", 1212);
  EXPECT_EQ(store.GetString("1099313834abc"), "1212$1212");
  EXPECT_FALSE(store.HasKey("abc"));
  EXPECT_EQ(HxPlayerPrefs::GetInt("abc"), 1212);

  HxPlayerPrefs::SetInt("k", -7);
  // The prefix is the signed hash printed in decimal, directly followed by the key with no
  // separator.
  EXPECT_EQ(store.GetString(std::to_string(StringHash("k")) + "k"), "-7$-7");
  EXPECT_EQ(HxPlayerPrefs::GetInt("k"), -7);
}

// One raw text as found in the store and the integer GetInt must make of it; anything unreadable
// gives 0.
struct StoredTextCase {
  const char* stored;  // nullptr: nothing stored
  int32_t reads;
};

class HxPlayerPrefsReadTest : public HxPlayerPrefsTest, public ::testing::WithParamInterface<StoredTextCase> {};

TEST_P(HxPlayerPrefsReadTest, ReadsOnlyTheSecondField) {
  // GetKey supplies the hashed key, so the text lands exactly where GetInt looks without passing
  // through SetInt.
  if (GetParam().stored) store.SetString(HxPlayerPrefs::GetKey("k"), GetParam().stored);
  EXPECT_EQ(HxPlayerPrefs::GetInt("k"), GetParam().reads);
}

// The value is the field between the first and second dollar sign: "1$2$3" gives 2, and "12" has
// no second field, so it gives 0. One sign is accepted, but a second sign, inner white space, a
// hex prefix or a bare minus makes the whole field unreadable.
INSTANTIATE_TEST_SUITE_P(
    Texts, HxPlayerPrefsReadTest,
    ::testing::Values(StoredTextCase{nullptr, 0}, StoredTextCase{"12", 0}, StoredTextCase{"x$abc", 0},
                      StoredTextCase{"5$9", 9},            // the check field is never compared
                      StoredTextCase{"1$2$3", 2}, StoredTextCase{"$4", 4}, StoredTextCase{"4$", 0},
                      StoredTextCase{"0$ \t-8 ", -8},       // surrounding white space
                      StoredTextCase{"0$+8", 8}, StoredTextCase{"0$+-8", 0}, StoredTextCase{"0$-", 0},
                      StoredTextCase{"0$8 8", 0}, StoredTextCase{"0$0x10", 0}, StoredTextCase{"0$007", 7},
                      StoredTextCase{"0$2147483647", 2147483647}, StoredTextCase{"0$-2147483648", -2147483647 - 1},
                      StoredTextCase{"0$2147483648", 0}));  // overflows 32 bits

TEST_F(HxPlayerPrefsTest, AnIntegerKeptInAnotherTypeReadsAsZero) {
  // The key is right but the entry is an integer rather than a text, so there are no fields to
  // split.
  store.SetInt(HxPlayerPrefs::GetKey("k"), 5);
  EXPECT_EQ(HxPlayerPrefs::GetInt("k"), 0);
}

TEST_F(HxPlayerPrefsTest, LongsKeepAFoldedCheckAndTheFullValue) {
  // The check field is the high 32 bits XORed with the low 32 bits. 4294967296 is high 1 and low
  // 0, which gives 1.
  HxPlayerPrefs::SetLong("k", 4294967296LL);
  EXPECT_EQ(store.GetString(HxPlayerPrefs::GetKey("k")), "1$4294967296");
  EXPECT_EQ(HxPlayerPrefs::GetLong("k"), 4294967296LL);
  EXPECT_EQ(HxPlayerPrefs::GetInt("k"), 0);  // the second field overflows 32 bits

  HxPlayerPrefs::SetLong("n", -1);
  // Both halves of -1 have all bits set, so they cancel to 0. The value fits 32 bits, which is why
  // GetInt can read it too.
  EXPECT_EQ(store.GetString(HxPlayerPrefs::GetKey("n")), "0$-1");
  EXPECT_EQ(HxPlayerPrefs::GetLong("n"), -1);
  EXPECT_EQ(HxPlayerPrefs::GetInt("n"), -1);

  HxPlayerPrefs::SetLong("m", 0x0000000500000003LL);
  // High 5 XOR low 3 is 6, where adding the halves would give 8.
  EXPECT_EQ(store.GetString(HxPlayerPrefs::GetKey("m")), "6$21474836483");
}

TEST_F(HxPlayerPrefsTest, TextsAndIntegersUnderOneLogicalKeyDoNotMeet) {
  HxPlayerPrefs::SetString("k", "v");
  HxPlayerPrefs::SetInt("k", 1);
  EXPECT_EQ(HxPlayerPrefs::GetString("k"), "v");
  EXPECT_EQ(HxPlayerPrefs::GetInt("k"), 1);
  // The text sits under the bare key and the integer under the hashed one, so neither overwrites
  // the other.
  EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(HxPlayerPrefsTest, AbsentTextIsEmpty) { EXPECT_EQ(HxPlayerPrefs::GetString("nothing"), ""); }

TEST_F(HxPlayerPrefsTest, KeysWithUnitZeroHashOnlyWhatComesBefore) {
  // The explicit length keeps the zero and the "b"; a view built from the bare literal would end
  // at "a".
  const std::string_view key("a\0b", 3);
  // The prefix is the hash of "a" alone, yet the key appended after it keeps all three characters.
  EXPECT_EQ(HxPlayerPrefs::GetKey(key), std::string("372029373") + std::string(key));
}

TEST_F(HxPlayerPrefsTest, ResetDeletesEveryKeyAlsoPlainOnes) {
  HxPlayerPrefs::SetInt("a", 1);
  // Written straight to the store under an unhashed key, to show that Reset is not limited to
  // entries HxPlayerPrefs made.
  store.SetFloat("Music", 0.5f);
  HxPlayerPrefs::Reset();
  EXPECT_TRUE(store.values().empty());
}

}  // namespace
}  // namespace wk
