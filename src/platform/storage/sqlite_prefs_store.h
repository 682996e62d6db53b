#pragma once
// The game's preference store: one SQLite file <data dir>/prefs.sqlite3 with one table
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)   -- type is 'int', 'float' or 'text'
// so that a person can read it with the sqlite3 tool. Every value lives in memory; writes are
// queued and Flush applies them in one transaction (WAL, synchronous=FULL), after which they
// survive the process being killed at any moment.
//
// A file that is not a readable preference database is never deleted: it is moved aside to
// prefs.sqlite3.corrupt-<local time> (with its -wal/-shm companions), one line on stderr says so,
// and the store starts empty. A data directory or file that cannot be used at all throws
// StorageError.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/prefs_store.h"
#include "platform/storage/prefs_table.h"

namespace wk {

class PrefsDatabase;

class SqlitePrefsStore final : public PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  // How long a flush waits for another process (say, the sqlite3 tool) to release the file.
  static constexpr std::chrono::milliseconds kDefaultLockWait{2000};

  explicit SqlitePrefsStore(const std::filesystem::path& dataDir, std::chrono::milliseconds lockWait = kDefaultLockWait);
  ~SqlitePrefsStore() override;  // flushes what is still queued
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Where an unreadable file found at open was moved; empty when the file was sound.
  const std::filesystem::path& movedAsidePath() const { return movedAside_; }
  // How hard a flush waits for the disk (SQLite's PRAGMA synchronous: 2 is FULL, every commit
  // reaches the disk before Flush returns).
  int synchronousLevel() const;

 protected:
  void Write(std::string_view key, PrefsValue value) override;
  const PrefsValue* Read(std::string_view key) const override { return table_.Find(key); }
  void Erase(std::string_view key) override;
  void EraseAll() override;
  bool Commit() override;

 private:
  void Open(std::chrono::milliseconds lockWait);
  bool ApplyPending();

  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  PrefsTable table_;
  // Changes not yet flushed: a value to write, or nullopt to delete the key.
  std::map<std::string, std::optional<PrefsValue>, std::less<>> pending_;
  bool pendingDeleteAll_ = false;
  bool lastFlushFailed_ = false;
  std::unique_ptr<PrefsDatabase> db_;
};

}  // namespace wk
