// The SQLite preference file: what is on disk after a flush, reopening, and files that are not
// readable preference databases.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/storage/sqlite_prefs_store.h"
#include "platform/storage/storage_error.h"
#include "support/prefs_file_rows.h"
#include "support/temp_dir.h"

namespace wk {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Each test gets a fresh directory and hands the store the directory, not the file; the database
// then appears in it as prefs.sqlite3. Tests write through the store, then judge the result from
// outside it: by a second SQLite connection, by raw bytes, or by the names left in the directory.
// Stores are locals of the test body, so they are closed before the dir member removes the
// directory.
class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  test::ScopedTempDir dir;
  fs::path file() const { return dir.path() / "prefs.sqlite3"; }

  // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
  // empty string, not as an error.
  std::string ReadBytes(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteBytes(const fs::path& p, const std::string& bytes) const {
    // The stream is a temporary, so the file is closed by the end of the statement. Old content is
    // truncated, and empty bytes still create a zero-length file.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Directory order is unspecified, so index the result only when it holds a single entry.
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      std::string name = entry.path().filename().string();
      // Searching backwards from position 0 can match only there, which makes this a prefix test.
      // Names with -wal or -shm are skipped so that one moved database counts once, even with its
      // side files beside it.
      if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos) {
        found.push_back(entry.path());
      }
    }
    return found;
  }
};

TEST_F(SqlitePrefsStoreTest, FlushedValuesSurviveReopening) {
  {
    SqlitePrefsStore store(dir.path());
    store.SetInt("points", 2462);
    // SQLite keeps reals as 8-byte doubles, so a float widens and narrows back without loss, and
    // the reopened value can be compared with plain equality.
    store.SetFloat("music", 0.8f);
    store.SetString("name", "小虎");
    store.SetInt("gone", 1);
    ASSERT_TRUE(store.Flush());
    // The key is already on disk from the first flush, so this delete has to remove a stored row
    // rather than just cancel a queued write.
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Flush());
  }
  SqlitePrefsStore reopened(dir.path());
  EXPECT_EQ(reopened.GetInt("points"), 2462);
  EXPECT_EQ(reopened.GetFloat("music"), 0.8f);  // exactly the float written
  EXPECT_EQ(reopened.GetString("name"), "小虎");
  EXPECT_FALSE(reopened.HasKey("gone"));
  EXPECT_TRUE(reopened.movedAsidePath().empty());
}

TEST_F(SqlitePrefsStoreTest, TheFileIsAWriteAheadLogWithFullSyncOnEveryCommit) {
  SqlitePrefsStore store(dir.path());
  store.SetInt("points", 1);
  ASSERT_TRUE(store.Flush());
  // The synchronous setting belongs to a connection and is not saved in the file, so the store
  // itself has to be asked.
  EXPECT_EQ(store.synchronousLevel(), 2) << "FULL: a flush returns once its commit is on the disk";
  // The journal mode is a property of the file: another connection reads it too.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // The text belongs to the statement, so it is compared before the statement is finalized.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(other);
}

TEST_F(SqlitePrefsStoreTest, EachValueIsOneRowWithItsTypeNamed) {
  SqlitePrefsStore store(dir.path());
  store.SetInt("i", 42);
  store.SetFloat("f", 1.5f);
  store.SetString("t", "hello");
  ASSERT_TRUE(store.Flush());

  // The store is still open here; a second connection sees the committed rows through the
  // write-ahead log. Rows come back ordered by key (f, i, t), not in the order they were set.
  std::vector<test::PrefsFileRow> rows = test::ReadPrefsFileRows(file());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, "f");
  EXPECT_EQ(rows[0].type, "float");
  EXPECT_EQ(rows[0].storageClass, SQLITE_FLOAT);
  EXPECT_EQ(rows[0].number, 1.5);
  EXPECT_EQ(rows[1].key, "i");
  EXPECT_EQ(rows[1].type, "int");
  // The reader takes the storage class before it asks for the value as text, because a conversion
  // could change the class SQLite reports.
  EXPECT_EQ(rows[1].storageClass, SQLITE_INTEGER);
  EXPECT_EQ(rows[1].text, "42");
  EXPECT_EQ(rows[2].key, "t");
  EXPECT_EQ(rows[2].type, "text");
  EXPECT_EQ(rows[2].storageClass, SQLITE_TEXT);
  EXPECT_EQ(rows[2].text, "hello");
}

TEST_F(SqlitePrefsStoreTest, WritesReachTheFileOnlyAtFlushOrClose) {
  {
    SqlitePrefsStore store(dir.path());
    store.SetInt("a", 1);
    // The reader throws when the prefs table is missing, so an empty result also shows that
    // opening the store has already created the table.
    EXPECT_TRUE(test::ReadPrefsFileRows(file()).empty());
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(test::ReadPrefsFileRows(file()).size(), 1u);
    // This value gets no flush of its own; only closing the store can put it in the file.
    store.SetInt("b", 2);
  }
  EXPECT_EQ(test::ReadPrefsFileRows(file()).size(), 2u);  // closing flushes what was queued
}

TEST_F(SqlitePrefsStoreTest, DeleteAllEmptiesTheFile) {
  {
    SqlitePrefsStore store(dir.path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Flush());
    store.DeleteAll();
    // Set after DeleteAll but written by the same flush, so the flush must keep their order: a and
    // b go, c stays.
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Flush());
  }
  std::vector<test::PrefsFileRow> rows = test::ReadPrefsFileRows(file());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, "c");
}

TEST_F(SqlitePrefsStoreTest, KeysAndTextsAreStoredVerbatimNeverAsSql) {
  // Both strings contain a quote that would end an SQL literal if they were pasted into a
  // statement. The unrelated row "other" would be lost if either command ran.
  const std::string key = "x'); DROP TABLE prefs; --";
  const std::string text = "'; DELETE FROM prefs WHERE '1'='1";
  {
    SqlitePrefsStore store(dir.path());
    store.SetString(key, text);
    store.SetInt("other", 5);
    ASSERT_TRUE(store.Flush());
  }
  SqlitePrefsStore reopened(dir.path());
  EXPECT_EQ(reopened.GetString(key), text);
  EXPECT_EQ(reopened.GetInt("other"), 5);
}

TEST_F(SqlitePrefsStoreTest, RowsOfAnUnknownKindAreLeftOutAndLeftAlone) {
  { SqlitePrefsStore store(dir.path()); }
  // The store opened and closed just above has created the table. Of the four rows only 'good' is
  // usable: 'blob' is no known type, 9999999999 exceeds the 32-bit limit of 2147483647, and
  // 'seven' is text under the type int.
  test::ExecSql(file(),
                "INSERT INTO prefs VALUES ('good', 'int', 3), ('odd', 'blob', x'00'),"
                " ('big', 'int', 9999999999), ('word', 'int', 'seven')");
  testing::internal::CaptureStderr();
  {
    SqlitePrefsStore store(dir.path());
    EXPECT_EQ(store.GetInt("good"), 3);
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_FALSE(store.HasKey("word"));
    store.SetInt("good", 4);
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("ignored 3 row(s)"));
  // Saving 'good' again replaces its row, and the three ignored rows are still there: 1 + 3 = 4.
  EXPECT_EQ(test::ReadPrefsFileRows(file()).size(), 4u);
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(SqlitePrefsStoreTest, AFlushRefusedByALockedFileKeepsTheChangesForTheNextOne) {
  // With zero milliseconds to wait for a lock, a refused flush fails at once and the test does not
  // stall.
  SqlitePrefsStore store(dir.path(), std::chrono::milliseconds(0));
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Flush());

  sqlite3* other = nullptr;  // another program holding a write transaction open
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock now. A plain BEGIN would take it only at its first write, and
  // the store could still commit.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("b", 2);
  store.DeleteKey("a");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_THAT(err, HasSubstr("cannot save"));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;  // said once, not on every retry
  // Reads answer from the changes still waiting, though neither has reached the file.
  EXPECT_EQ(store.GetInt("b"), 2);
  EXPECT_FALSE(store.HasKey("a"));

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // With the lock gone, one flush writes both waiting changes, the new b and the removal of a,
  // which leaves a single row.
  ASSERT_TRUE(store.Flush());
  std::vector<test::PrefsFileRow> rows = test::ReadPrefsFileRows(file());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, "b");
}

// One way to spoil the file. The name becomes the test's suffix, so it must be unique and made of
// letters and digits. The maker is a plain function pointer, so its lambda cannot capture
// anything.
struct UnreadableFile {
  const char* name;
  void (*make)(const fs::path& file);
};

// A free function, because the captureless lambdas in the table below have no fixture whose
// WriteBytes they could call.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Two entries are not SQLite files at all, one has a valid header over a broken page, and two are
// healthy databases whose tables do not fit.
const UnreadableFile kUnreadableFiles[] = {
    {"PlainText", [](const fs::path& f) { WriteText(f, "music=0.8\npoints=1200\n"); }},
    {"RandomBytes",
     [](const fs::path& f) {
       std::string bytes(8192, '\0');
       // A fixed formula gives the same bytes on every run: 13 for i = 0, then 7932 % 251 = 151
       // for i = 1. The first byte already differs from the "S" that opens an SQLite header.
       for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919u + 13u) % 251u);
       WriteText(f, bytes);
     }},
    {"DamagedDatabase",
     [](const fs::path& f) {
       // Rollback journaling keeps all content in the main file, so no write-ahead log can hold a
       // good copy of the page damaged next.
       test::ExecSql(f, "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                        "INSERT INTO prefs VALUES ('a', 'int', 1);");
       // Opening for both reading and writing keeps the existing content; an output-only stream
       // would truncate it.
       std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
       io.seekp(100);  // just past the header: the first page's b-tree header
       // Bytes 100 to 163 are overwritten. The 100-byte file header stays intact, so the file
       // still looks like SQLite until its first page is read.
       io << std::string(64, '\xff');
     }},
    {"OtherTables", [](const fs::path& f) { test::ExecSql(f, "CREATE TABLE scores(name TEXT, score INTEGER);"); }},
    {"OtherLayout", [](const fs::path& f) { test::ExecSql(f, "CREATE TABLE prefs(name TEXT, value);"); }},
};

class UnreadablePrefsFileTest : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<UnreadableFile> {};

TEST_P(UnreadablePrefsFileTest, IsMovedAsideUntouchedAndTheGameStartsEmpty) {
  GetParam().make(file());
  // Taken before the store touches the file, for the byte comparison with the moved copy at the
  // end.
  const std::string original = ReadBytes(file());

  testing::internal::CaptureStderr();
  {
    SqlitePrefsStore store(dir.path());
    // The damaged database did hold a row "a"; it must not show up in the fresh store.
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Flush());
    // An ASSERT, because the next line indexes the first copy.
    ASSERT_EQ(CorruptCopies().size(), 1u);
    EXPECT_EQ(store.movedAsidePath(), CorruptCopies()[0]);
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_THAT(err, HasSubstr("moved it to '" + CorruptCopies()[0].string() + "'"));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  EXPECT_EQ(ReadBytes(CorruptCopies()[0]), original);
  SqlitePrefsStore reopened(dir.path());  // the new file is sound: no second move
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
  EXPECT_TRUE(reopened.movedAsidePath().empty());
  EXPECT_EQ(CorruptCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadablePrefsFileTest, ::testing::ValuesIn(kUnreadableFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsStoreTest, AnEmptyFileIsANewDatabase) {
  // SQLite takes a zero-length file for an empty database, so nothing may be moved aside here.
  WriteBytes(file(), "");
  SqlitePrefsStore store(dir.path());
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(SqlitePrefsStoreTest, TwoUnreadableFilesInOneSecondKeepBothCopies) {
  for (int i = 0; i < 2; ++i) {
    // The second pass overwrites the new database left by the first, whose store closed at the end
    // of the loop body. The second copy must then get a name that does not replace the first.
    WriteText(file(), "not a database " + std::to_string(i));
    testing::internal::CaptureStderr();
    SqlitePrefsStore store(dir.path());
    testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(CorruptCopies().size(), 2u);
}

TEST_F(SqlitePrefsStoreTest, AnUnusableDataDirectoryIsOneClearError) {
  const fs::path notADir = dir.path() / "plain-file";
  WriteBytes(notADir, "x");
  // Caught by hand because the message is checked too; EXPECT_THROW alone would check only the
  // type.
  try {
    SqlitePrefsStore store(notADir);
    FAIL() << "opened a store in a file";
  } catch (const StorageError& e) {
    EXPECT_THAT(e.what(), HasSubstr(notADir.string()));
    EXPECT_THAT(e.what(), HasSubstr("not a directory"));
  }
  // A missing directory is an error as well; the store does not create it.
  EXPECT_THROW(SqlitePrefsStore(dir.path() / "missing"), StorageError);
}

TEST_F(SqlitePrefsStoreTest, APreferencePathThatCannotBeOpenedIsAnErrorNotACorruptFile) {
  // A directory in the file's place makes the open itself fail. That must surface as an exception,
  // with the directory left where it is.
  fs::create_directory(file());  // something that is not a file at all
  EXPECT_THROW(SqlitePrefsStore store(dir.path()), StorageError);
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_TRUE(CorruptCopies().empty());
}

}  // namespace
}  // namespace wk
