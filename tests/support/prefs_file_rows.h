#pragma once
// Reads the rows of a preference file through a connection of its own, as a person with the
// sqlite3 tool would see them. Header-only: a test folder that includes it links SQLite itself
// (see its extra.cmake).
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wk::test {

struct PrefsFileRow {
  std::string key;
  std::string type;
  int storageClass = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
  std::string text;                // the value as text
  double number = 0.0;             // the value as a number
};

inline std::vector<PrefsFileRow> ReadPrefsFileRows(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + file.string());
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &stmt, nullptr) != SQLITE_OK) {
    std::string msg = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error("cannot read prefs of " + file.string() + ": " + msg);
  }
  std::vector<PrefsFileRow> rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    PrefsFileRow row;
    auto text = [&](int col) {
      const unsigned char* t = sqlite3_column_text(stmt, col);
      return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt, col)))
               : std::string();
    };
    row.key = text(0);
    row.type = text(1);
    row.storageClass = sqlite3_column_type(stmt, 2);
    row.number = sqlite3_column_double(stmt, 2);
    row.text = text(2);
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

inline std::optional<PrefsFileRow> ReadPrefsFileRow(const std::filesystem::path& file, const std::string& key) {
  for (PrefsFileRow& row : ReadPrefsFileRows(file)) {
    if (row.key == key) return row;
  }
  return std::nullopt;
}

// Runs SQL on a file through a connection of its own (to prepare unusual files for a test).
inline void ExecSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  char* err = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot run SQL on " + file.string() + ": " + msg);
}

}  // namespace wk::test
