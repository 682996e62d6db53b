#pragma once
// The SQLite side of SqlitePrefsStore: opens and checks the file, reads every row, and writes
// queued changes in one transaction. Keys and values are always bound parameters.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/prefs_store.h"
#include "platform/storage/prefs_table.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wk {

class PrefsDatabase {
 public:
  // Thrown by the constructor and LoadInto when the file is not a readable preference database
  // (not SQLite, damaged, or another schema). Other failures throw StorageError.
  struct Unreadable {
    std::string reason;
  };

  PrefsDatabase(const std::filesystem::path& path, std::chrono::milliseconds lockWait);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Reads every row into `table` and returns how many rows were left out because their type or
  // value is not one this store writes (they stay in the file untouched).
  int LoadInto(PrefsTable& table);

  // One transaction: Begin, any number of DeleteAll/Put/Remove, Commit. On a false result the
  // caller rolls back; lastError() says why.
  bool Begin();
  bool DeleteAll();
  bool Put(std::string_view key, const PrefsValue& value);
  bool Remove(std::string_view key);
  bool Commit();
  void Rollback();
  const std::string& lastError() const { return lastError_; }
  // The connection's PRAGMA synchronous level (0 off, 1 normal, 2 full, 3 extra).
  int SynchronousLevel();

 private:
  void Close();
  void CheckIntegrity();
  void CheckOrCreateSchema();
  void Exec(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);
  bool Run(sqlite3_stmt* stmt);
  [[noreturn]] void Fail(int rc, const std::string& what);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  std::string lastError_;
};

}  // namespace wk
