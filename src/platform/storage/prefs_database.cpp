/*
 * Wraps one SQLite connection to the preference file. The constructor opens the file, checks its
 * integrity, checks or creates the schema, and only then prepares the six long-lived statements,
 * because those on prefs need the table to exist. Opening and loading report failure by exception
 * through Fail. The write calls return false instead and leave the message in lastError_, so the
 * caller can roll back and try again later.
 */
#include "platform/storage/prefs_database.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/storage/storage_error.h"

namespace wk {
namespace {

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeText = "text";

// Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
// is 11, SQLITE_CORRUPT.
bool IsUnreadable(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string_view ColumnText(sqlite3_stmt* stmt, int col) {
  // The text is fetched before the byte count because fetching may convert the value and change
  // its length. The view points into SQLite's memory and ends with the next step, reset or
  // finalize, so callers copy what they keep.
  const unsigned char* text = sqlite3_column_text(stmt, col);
  int bytes = sqlite3_column_bytes(stmt, col);
  return text ? std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
              : std::string_view();
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL instead of ''.
  const char* data = text.data() ? text.data() : "";
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive until
  // Run has stepped the statement and cleared its bindings.
  return sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

// The row's value as this store reads it, or nothing when it does not fit its type.
std::optional<PrefsValue> RowValue(std::string_view type, sqlite3_stmt* stmt, int col) {
  // Read before any column accessor, since the type is undefined once a conversion has taken
  // place.
  int storage = sqlite3_column_type(stmt, col);
  if (type == kTypeInt) {
    if (storage != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 v = sqlite3_column_int64(stmt, col);
    // 2147483648 is one past the int32_t maximum, so such a row is left out and not wrapped to a
    // negative number.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return PrefsValue(static_cast<int32_t>(v));
  }
  if (type == kTypeFloat) {
    if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
    double d = sqlite3_column_double(stmt, col);
    // Infinity passes and stays infinity as a float. A finite 1e39 is beyond FLT_MAX and is
    // refused, since it has no float value.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::nullopt;
    return PrefsValue(static_cast<float>(d));
  }
  if (type == kTypeText) {
    // Other storage classes are read in text form, so an integer 5 under type text loads as "5".
    if (storage == SQLITE_NULL) return std::nullopt;
    return PrefsValue(std::string(ColumnText(stmt, col)));
  }
  return std::nullopt;
}

}  // namespace

PrefsDatabase::PrefsDatabase(const std::filesystem::path& path, std::chrono::milliseconds lockWait) : path_(path) {
  try {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "cannot open it");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(lockWait.count()));
    // SQLite can open a write-protected file read-only even when asked for read-write, so success
    // above does not prove that writes will work.
    if (sqlite3_db_readonly(db_, "main") == 1) {
      throw StorageError("preference file '" + path_.string() + "' is read-only");
    }
    CheckIntegrity();
    CheckOrCreateSchema();
    // IMMEDIATE takes the write lock at the start, so a file locked by another process fails at
    // Begin, after the lock wait, and not midway through the changes.
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
    put_ = Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)");
    remove_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    removeAll_ = Prepare("DELETE FROM prefs");
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the connection and any
    // statements prepared so far are released here.
    Close();
    throw;
  }
}

PrefsDatabase::~PrefsDatabase() { Close(); }

// Finalizes the statements before closing their connection. Finalizing or closing a null pointer
// does nothing, so this also works on a half-built object.
void PrefsDatabase::Close() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &put_, &remove_, &removeAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Sorts failures by result code: a damaged or non-SQLite file throws Unreadable, which the store
// answers by moving the file aside, and anything else, such as a lock or a full disk, throws
// StorageError. Without a connection the message comes from the code alone.
void PrefsDatabase::Fail(int rc, const std::string& what) {
  std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (IsUnreadable(rc)) throw Unreadable{what + ": " + detail};
  throw StorageError("preference file '" + path_.string() + "': " + what + ": " + detail);
}

void PrefsDatabase::Exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(rc, sql);
}

int PrefsDatabase::SynchronousLevel() {
  sqlite3_stmt* stmt = Prepare("PRAGMA synchronous");
  const int rc = sqlite3_step(stmt);
  const int level = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) Fail(rc, "cannot read its synchronous setting");
  return level;
}

sqlite3_stmt* PrefsDatabase::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) Fail(rc, sql);
  return stmt;
}

void PrefsDatabase::CheckIntegrity() {
  sqlite3_stmt* stmt = Prepare("PRAGMA quick_check");
  int rc = sqlite3_step(stmt);
  // Copied out before the finalize below, which frees the column text. A sound database gives the
  // single row "ok"; otherwise the first problem found becomes the reason.
  std::string verdict = rc == SQLITE_ROW ? std::string(ColumnText(stmt, 0)) : std::string();
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) Fail(rc, "cannot check it");
  if (verdict != "ok") throw Unreadable{"integrity check: " + verdict};
}

void PrefsDatabase::CheckOrCreateSchema() {
  std::vector<std::pair<std::string, int>> columns;  // name, primary-key position
  sqlite3_stmt* stmt = Prepare("PRAGMA table_info(prefs)");
  int rc;
  // table_info yields no rows for a table that does not exist, so an empty list means there is no
  // prefs table yet. Column 1 is the name and column 5 the position in the primary key, 0 for a
  // column outside it.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    columns.emplace_back(std::string(ColumnText(stmt, 1)), sqlite3_column_int(stmt, 5));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) Fail(rc, "cannot read its schema");

  if (!columns.empty()) {
    const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"type", 0}, {"value", 0}};
    if (columns != expected) throw Unreadable{"its prefs table has another layout"};
  } else {
    stmt = Prepare("SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'");
    rc = sqlite3_step(stmt);
    int others = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) Fail(rc, "cannot read its schema");
    // A database that belongs to something else is refused, not given a prefs table.
    if (others > 0) throw Unreadable{"it holds other tables and no prefs table"};
  }
  // These run after the layout checks, so a refused file is not switched to WAL. The synchronous
  // level belongs to the connection, not the file, and must be set at each open.
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=FULL");
  if (columns.empty()) Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
}

int PrefsDatabase::LoadInto(PrefsTable& table) {
  sqlite3_stmt* stmt = Prepare("SELECT key, type, value FROM prefs");
  int ignored = 0;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::optional<PrefsValue> value = RowValue(ColumnText(stmt, 1), stmt, 2);
    // SQLite allows NULL in a TEXT primary key, so the key is checked as well as the value.
    if (sqlite3_column_type(stmt, 0) == SQLITE_NULL || !value) {
      ++ignored;
      continue;
    }
    table.Set(ColumnText(stmt, 0), std::move(*value));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) Fail(rc, "cannot read it");
  return ignored;
}

// Steps a prepared statement once and makes it ready for reuse. The error text is saved before the
// reset, and clearing the bindings drops pointers to caller memory that may soon be gone.
bool PrefsDatabase::Run(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool PrefsDatabase::Begin() { return Run(begin_); }
bool PrefsDatabase::Commit() { return Run(commit_); }
bool PrefsDatabase::DeleteAll() { return Run(removeAll_); }

void PrefsDatabase::Rollback() {
  // Autocommit is on when no transaction is open, as after a failed Begin or when SQLite has
  // already rolled back. A ROLLBACK would then fail itself and overwrite the lastError_ that
  // explains the first failure.
  if (!sqlite3_get_autocommit(db_)) Run(rollback_);
}

// The variant's current alternative picks the type tag, which RowValue uses to restore the same
// alternative on load. Replacing a row rewrites its type too, so a key can change from int to
// text.
bool PrefsDatabase::Put(std::string_view key, const PrefsValue& value) {
  BindText(put_, 1, key);
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_text(put_, 2, kTypeInt, -1, SQLITE_STATIC);
    sqlite3_bind_int(put_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(put_, 2, kTypeFloat, -1, SQLITE_STATIC);
    // Widening a finite float to double is exact, so narrowing it on load gives back the same
    // float.
    sqlite3_bind_double(put_, 3, static_cast<double>(*f));
  } else {
    sqlite3_bind_text(put_, 2, kTypeText, -1, SQLITE_STATIC);
    BindText(put_, 3, std::get<std::string>(value));
  }
  return Run(put_);
}

bool PrefsDatabase::Remove(std::string_view key) {
  BindText(remove_, 1, key);
  return Run(remove_);
}

}  // namespace wk
