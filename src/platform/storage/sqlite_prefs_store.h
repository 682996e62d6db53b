#pragma once
// The game's preference store: one SQLite file <data dir>/prefs.sqlite3 with one table
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)   -- type is 'int', 'float' or 'text'
// so that a person can read it with the sqlite3 tool. Every value lives in memory; writes are
// queued, and the store's writer thread applies them in one transaction (WAL, synchronous=FULL),
// after which they survive the process being killed at any moment. FlushLater hands the queue
// to the writer and returns at once, so the caller's frame never waits on the disk; Flush does
// the same and waits until the writer is done, and returns whether the file took the changes.
//
// A file that is not a readable preference database is never deleted: it is moved aside to
// prefs.sqlite3.corrupt-<local time> (with its -wal/-shm companions), one line on stderr says so,
// and the store starts empty. A data directory or file that cannot be used at all throws
// StorageError.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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
  ~SqlitePrefsStore() override;  // flushes what is still queued, then stops the writer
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
  void CommitLater() override;

 private:
  // Changes to save: a value to write, or nullopt to delete the key; deleteAll comes first.
  struct Changes {
    std::map<std::string, std::optional<PrefsValue>, std::less<>> values;
    bool deleteAll = false;
    bool empty() const { return values.empty() && !deleteAll; }
    // Adds `later` on top of these.
    void Merge(Changes&& later);
  };

  void Open(std::chrono::milliseconds lockWait);
  void WriterLoop();
  bool Apply(const Changes& changes);

  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  PrefsTable table_;
  Changes pending_;  // main thread: written since the last hand-over

  // Shared with the writer thread, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_;          // work for the writer
  mutable std::condition_variable done_;  // the writer went idle
  Changes handedOver_;            // waiting for the writer (a refused batch stays here)
  bool writeRequested_ = false;
  bool writing_ = false;
  bool lastFlushFailed_ = false;
  bool stopping_ = false;

  std::unique_ptr<PrefsDatabase> db_;  // the writer's once it runs
  std::thread writer_;
};

}  // namespace wk
