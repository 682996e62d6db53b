// Choosing and creating the directory that holds the preference file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/data_directory.h"
#include "platform/storage/storage_error.h"
#include "support/temp_dir.h"

namespace wk {
namespace {

namespace fs = std::filesystem;

// The three inputs of the choice and the path it should give. An empty string stands for a value
// that was not given.
struct DirCase {
  const char* explicitDir;
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

class ChooseDataDirectoryTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(ChooseDataDirectoryTest, FollowsTheCommandLineThenXdgThenHome) {
  const DirCase& c = GetParam();
  EXPECT_EQ(ChooseDataDirectory(c.explicitDir, c.xdgDataHome, c.home), fs::path(c.expected));
}

// An explicit directory is used exactly as written, even a relative one, and gets no "wildkin"
// added. The XDG and home choices do get it. A relative XDG value is skipped in favour of home, as
// the last row shows.
INSTANTIATE_TEST_SUITE_P(Rules, ChooseDataDirectoryTest,
                         ::testing::Values(DirCase{"/srv/game", "/x/data", "/home/p", "/srv/game"},
                                           DirCase{"rel/dir", "/x/data", "/home/p", "rel/dir"},
                                           DirCase{"", "/x/data", "/home/p", "/x/data/wildkin"},
                                           DirCase{"", "", "/home/p", "/home/p/.local/share/wildkin"},
                                           DirCase{"", "relative/data", "/home/p", "/home/p/.local/share/wildkin"}));

TEST(DataDirectoryTest, NoRuleLeftIsAnError) {
  EXPECT_THROW(ChooseDataDirectory("", "", ""), StorageError);
  // A relative XDG value does not become a last resort when there is no home either.
  EXPECT_THROW(ChooseDataDirectory("", "relative", ""), StorageError);
}

TEST(DataDirectoryTest, ResolvingCreatesTheWholePath) {
  test::ScopedTempDir tmp;
  // Two missing levels, so creating only the last one would fail.
  fs::path wanted = tmp.path() / "a" / "b";
  EXPECT_EQ(ResolveDataDirectory(wanted.string()), wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
  // A directory that already exists is a normal result and not an error, as on every later start
  // of the game.
  EXPECT_EQ(ResolveDataDirectory(wanted.string()), wanted);  // already there
}

TEST(DataDirectoryTest, ResolvingUnderAFileNamesThePathInTheError) {
  test::ScopedTempDir tmp;
  // The temporary stream is closed at the end of this statement, leaving a regular file where the
  // wanted path needs a directory.
  std::ofstream(tmp.path() / "file") << "x";
  fs::path wanted = tmp.path() / "file" / "wildkin";
  try {
    ResolveDataDirectory(wanted.string());
    // Reached only if no exception was thrown.
    FAIL() << "created a directory under a file";
  } catch (const StorageError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(wanted.string()));
  }
}

TEST(DataDirectoryTest, ResolvingReadsXdgDataHome) {
  test::ScopedTempDir tmp;
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied because the setenv call below may invalidate the text getenv pointed to.
  std::string savedValue = saved ? saved : "";
  setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
  fs::path got = ResolveDataDirectory();
  // Restored before the checks, so later tests in the process see the old environment. A variable
  // that was unset is removed again and not left as an empty one.
  if (saved) {
    setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  // The result lies under the temporary directory, so the variable was read and the user's real
  // data was not touched.
  EXPECT_EQ(got, tmp.path() / "wildkin");
  EXPECT_TRUE(fs::is_directory(got));
}

}  // namespace
}  // namespace wk
