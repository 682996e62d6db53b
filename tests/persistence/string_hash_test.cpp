// The stored-key hash and the UTF-8 to UTF-16 conversion it walks.
#include <gtest/gtest.h>

#include "persistence/string_hash.h"
#include "persistence/utf16.h"

namespace wk {
namespace {

// Fixes the results of StringHash and of Utf8ToUtf16, the conversion that decides which units the
// hash sees. HxPlayerPrefs puts the hash in front of its storage keys, so a changed result for any
// text would make values already saved under it unreachable. The tables hold known results, and
// the single tests cover the end at a zero unit and the agreement of the UTF-8 and UTF-16
// overloads.
struct HashCase {
  std::string_view text;
  int32_t hash;
};

class StringHashTest : public ::testing::TestWithParam<HashCase> {};

TEST_P(StringHashTest, MatchesTheValueOnPlayersDevices) { EXPECT_EQ(StringHash(GetParam().text), GetParam().hash); }

// The hash is a signed 32-bit number, so negative results are ordinary. The non-ASCII entries fail
// if the hash walks UTF-8 bytes instead of UTF-16 units.
INSTANTIATE_TEST_SUITE_P(Values, StringHashTest,
                         ::testing::Values(HashCase{"", 371857150}, HashCase{"a", 372029373},
                                           HashCase{"ab", 1093630535}, HashCase{"abc", 1099313834},
                                           HashCase{"Sqwedas", -1498984890}, HashCase{"magicKey_0", -619899135},
                                           HashCase{"ECLdklasdklakalsdklasdkasldkl", -1137244861},
                                           HashCase{"中文", 1842450162},
                                           HashCase{"\xF0\x9F\x98\x80", 1126268081}));  // U+1F600, a surrogate pair

TEST(StringHashTest, UnitZeroEndsTheTextInEitherLane) {
  // Units feed the two lanes in turn, so the zero is tried at index 2 and then at index 1. The
  // explicit lengths carry the text past the zero.
  EXPECT_EQ(StringHash(std::string_view("ab\0cd", 5)), StringHash("ab"));  // 0 where h1 reads
  EXPECT_EQ(StringHash(std::string_view("a\0bc", 4)), StringHash("a"));   // 0 where h2 reads
  // Guards the two checks above: they would also hold for a hash that ignored everything after the
  // second unit.
  EXPECT_NE(StringHash("abcd"), StringHash("ab"));
}

TEST(StringHashTest, Utf8AndUtf16SpellingsOfOneTextAgree) {
  EXPECT_EQ(StringHash("老板"), StringHash(u"老板"));
  // The emoji takes two units, which puts "y" at index 3. Counting it as one would move "y" into
  // the other lane.
  EXPECT_EQ(StringHash("x\xF0\x9F\x98\x80y"), StringHash(u"x\U0001F600y"));
}

struct Utf16Case {
  // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string_view utf8;
  std::u16string_view utf16;
};

class Utf8ToUtf16Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf8ToUtf16Test, Converts) { EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

// Malformed input yields one U+FFFD for each byte, not one for each broken sequence: the cut-off
// E6 89 gives two and the encoded surrogate ED A0 80 gives three. For U+1F600, subtracting 0x10000
// leaves 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits 0x200 give DE00. The
// literal "a\x80" "b" is split because "b" would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToUtf16Test,
    ::testing::Values(Utf16Case{"Ascii", "Key_1", u"Key_1"}, Utf16Case{"TwoBytes", "\xC3\xA9", u"\u00E9"},
                      Utf16Case{"ThreeBytes", "\xE6\x89\x93", u"\u6253"},
                      Utf16Case{"FourBytesToSurrogates", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
                      Utf16Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
                      Utf16Case{"StrayContinuation", "a\x80" "b", u"a\xFFFD" u"b"},
                      Utf16Case{"Overlong", "\xC0\xAF", u"\xFFFD\xFFFD"},
                      Utf16Case{"CutShort", "\xE6\x89", u"\xFFFD\xFFFD"},
                      Utf16Case{"EncodedSurrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
                      Utf16Case{"BeyondUnicode", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wk
