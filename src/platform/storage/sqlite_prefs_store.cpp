/*
 * Serves preferences from memory and saves them to SQLite in batches. Opening loads all usable
 * rows into table_; after that, each change goes both to table_, so reads see it at once, and to
 * the queue made of pending_ and pendingDeleteAll_. Commit writes that queue as one transaction
 * and empties it only on success, so a failed flush can be repeated in full.
 */
#include "platform/storage/sqlite_prefs_store.h"

#include <ctime>
#include <iostream>
#include <system_error>

#include "platform/storage/data_directory.h"
#include "platform/storage/prefs_database.h"
#include "platform/storage/storage_error.h"

namespace wk {
namespace {

std::string LocalTimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
  return std::filesystem::path(p.string() + suffix);
}

void RenameOrThrow(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) {
    throw StorageError("cannot move unreadable preference file '" + from.string() + "' aside to '" + to.string() +
                       "': " + ec.message());
  }
}

// Moves the file and its write-ahead log and index next to it under a name that is not taken,
// so the damaged data can still be inspected (the log stays paired with its database).
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  std::string base = file.string() + ".corrupt-" + LocalTimeStamp();
  std::filesystem::path target(base);
  std::error_code ec;
  // A name already taken gets "-2" added to it, then "-3", and so on.
  for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  RenameOrThrow(file, target);
  for (const char* companion : {"-wal", "-shm"}) {
    std::filesystem::path from = WithSuffix(file, companion);
    // SQLite finds the log by the database's name plus "-wal", so the suffix goes after the full
    // new name.
    if (std::filesystem::exists(from, ec)) RenameOrThrow(from, WithSuffix(target, companion));
  }
  return target;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& dataDir, std::chrono::milliseconds lockWait)
    : path_(dataDir / kFileName) {
  // Runs before SQLite touches the path, so a bad directory is reported as such and not as a
  // failed open.
  CheckDataDirectory(dataDir);
  Open(lockWait);
}

SqlitePrefsStore::~SqlitePrefsStore() { Commit(); }

void SqlitePrefsStore::Open(std::chrono::milliseconds lockWait) {
  int ignored = 0;
  try {
    db_ = std::make_unique<PrefsDatabase>(path_, lockWait);
    ignored = db_->LoadInto(table_);
  } catch (const PrefsDatabase::Unreadable& e) {
    // The connection is closed before its file is renamed. The table is cleared because LoadInto
    // may have added rows before it met the damage.
    db_.reset();
    table_.Clear();
    movedAside_ = MoveAside(path_);
    std::cerr << "preferences: '" << path_.string() << "' is not a readable preference database (" << e.reason
              << "); moved it to '" << movedAside_.string() << "' and starting with empty preferences\n";
    try {
      db_ = std::make_unique<PrefsDatabase>(path_, lockWait);
    } catch (const PrefsDatabase::Unreadable& again) {
      // A second unreadable result becomes a StorageError, so the store moves a file aside at most
      // once per open.
      throw StorageError("preference file '" + path_.string() + "' cannot be created: " + again.reason);
    }
  }
  if (ignored > 0) {
    std::cerr << "preferences: ignored " << ignored << " row(s) of '" << path_.string()
              << "' whose type is not int, float or text or whose value does not fit it\n";
  }
}

void SqlitePrefsStore::Write(std::string_view key, PrefsValue value) {
  // The table gets a copy first, then the queue takes the original; in the other order the table
  // would store a moved-from value.
  table_.Set(key, value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void SqlitePrefsStore::Erase(std::string_view key) {
  table_.Erase(key);
  // Replaces any queued write for the key: setting a key and then deleting it leaves one DELETE to
  // run.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqlitePrefsStore::EraseAll() {
  table_.Clear();
  // Changes queued earlier are pointless once every row goes. Those made after this call queue up
  // again and are applied after the delete.
  pending_.clear();
  pendingDeleteAll_ = true;
}

int SqlitePrefsStore::synchronousLevel() const { return db_->SynchronousLevel(); }

bool SqlitePrefsStore::Commit() {
  if (pending_.empty() && !pendingDeleteAll_) return true;
  if (!ApplyPending()) {
    db_->Rollback();
    // Only the first of several failed flushes in a row prints the message; a successful one arms
    // it again.
    if (!lastFlushFailed_) {
      std::cerr << "preferences: cannot save to '" << path_.string() << "': " << db_->lastError()
                << " (changes are kept and saved at the next flush)\n";
    }
    lastFlushFailed_ = true;
    return false;
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  lastFlushFailed_ = false;
  return true;
}

bool SqlitePrefsStore::ApplyPending() {
  if (!db_->Begin()) return false;
  // Must come before the loop, or it would wipe the rows that the loop has just written.
  if (pendingDeleteAll_ && !db_->DeleteAll()) return false;
  for (const auto& [key, value] : pending_) {
    bool ok = value ? db_->Put(key, *value) : db_->Remove(key);
    // Leaves the transaction open; Commit rolls it back, so no part of the batch stays in the
    // file.
    if (!ok) return false;
  }
  return db_->Commit();
}

}  // namespace wk
