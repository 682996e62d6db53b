// Preference writes made durable: SqlitePrefsStore beside raw SQLite running the same statements
// (INSERT OR REPLACE into the same table, one transaction per flush, WAL and synchronous=FULL),
// measured in the same run; the closing lines print our time per flush over raw SQLite's. Also
// what the game's frame pays for a write handed to the store's writer (FlushLater), as a game
// component writes a value a frame, beside the same raw commit.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/sqlite_prefs_store.h"
#include "support/ratio_main.h"

namespace {

// Keys repeat after 64 writes, so the table stops growing and later writes replace rows.
constexpr int kDistinctKeys = 64;

// A fresh directory for one benchmark run, deleted with its contents at the end. Declare it before
// whatever opens files in it, so that those are closed first.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wildkin-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~BenchDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Made before timing starts, so the loops pay for building values but not keys.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kDistinctKeys; ++i) keys.push_back("-1498984890Sqwedas_" + std::to_string(i));
  return keys;
}

void BM_PrefsStoreWriteFlush(benchmark::State& state) {
  const int writesPerFlush = static_cast<int>(state.range(0));
  const std::vector<std::string> keys = Keys();
  BenchDir dir;
  wk::SqlitePrefsStore store(dir.path());
  int n = 0;
  for (auto _ : state) {
    // The counter runs on across iterations, so a key gets a new value each time round: write 70
    // goes to key 6 as 70$70.
    for (int w = 0; w < writesPerFlush; ++w, ++n) store.SetString(keys[n % kDistinctKeys], std::to_string(n) + "$" + std::to_string(n));
    if (!store.Flush()) state.SkipWithError("flush failed");
  }
  state.counters["flushes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The frame's side: the writes and the hand-over; the writer saves them meanwhile.
void BM_PrefsStoreWriteFlushLater(benchmark::State& state) {
  const int writesPerFlush = static_cast<int>(state.range(0));
  const std::vector<std::string> keys = Keys();
  BenchDir dir;
  wk::SqlitePrefsStore store(dir.path());
  int n = 0;
  for (auto _ : state) {
    for (int w = 0; w < writesPerFlush; ++w, ++n) store.SetString(keys[n % kDistinctKeys], std::to_string(n) + "$" + std::to_string(n));
    store.FlushLater();
  }
  // FlushLater's result is not looked at in the loop, so this last flush is where a failure to
  // save can show up.
  if (!store.Flush()) state.SkipWithError("flush failed");  // after the timed loop
}

// Stepping a write ends in SQLITE_DONE, while open and exec return SQLITE_OK; other codes than
// these and SQLITE_ROW mark the benchmark as failed.
void Check(int rc, sqlite3* db, benchmark::State& state) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) state.SkipWithError(sqlite3_errmsg(db));
}

void BM_RawSqliteWriteCommit(benchmark::State& state) {
  const int writesPerFlush = static_cast<int>(state.range(0));
  const std::vector<std::string> keys = Keys();
  BenchDir dir;
  sqlite3* db = nullptr;
  std::string file = (dir.path() / "prefs.sqlite3").string();
  Check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), db, state);
  // In WAL mode, synchronous=FULL syncs the log at every commit, which is what makes each one
  // durable.
  Check(sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)",
                     nullptr, nullptr, nullptr),
        db, state);
  // Prepared once, so the loop measures running the statements and not parsing them.
  sqlite3_stmt *begin, *commit, *put;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)", -1, &put, nullptr);
  int n = 0;
  for (auto _ : state) {
    Check(sqlite3_step(begin), db, state);
    // A finished statement has to be reset before it is stepped again.
    sqlite3_reset(begin);
    for (int w = 0; w < writesPerFlush; ++w, ++n) {
      const std::string& key = keys[n % kDistinctKeys];
      std::string text = std::to_string(n) + "$" + std::to_string(n);
      // SQLITE_STATIC makes SQLite use the bytes without copying them, so key and text must stay
      // alive until the step below is done. The next write binds anew before stepping.
      sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(put, 2, "text", -1, SQLITE_STATIC);
      sqlite3_bind_text(put, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      Check(sqlite3_step(put), db, state);
      sqlite3_reset(put);
    }
    Check(sqlite3_step(commit), db, state);
    sqlite3_reset(commit);
  }
  state.counters["flushes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Statements must be finalized first, as sqlite3_close refuses a connection that still has some.
  sqlite3_finalize(begin);
  sqlite3_finalize(commit);
  sqlite3_finalize(put);
  sqlite3_close(db);
}

// A flush mostly waits for the disk, which CPU time would miss. UseRealTime also adds the
// /real_time ending that the ratio names below rely on.
BENCHMARK(BM_PrefsStoreWriteFlush)->Arg(1)->Arg(10)->UseRealTime();
BENCHMARK(BM_PrefsStoreWriteFlushLater)->Arg(1)->Arg(10)->UseRealTime();
BENCHMARK(BM_RawSqliteWriteCommit)->Arg(1)->Arg(10)->UseRealTime();

WK_BENCH_RATIO("BM_PrefsStoreWriteFlush/1/real_time", "BM_RawSqliteWriteCommit/1/real_time");
WK_BENCH_RATIO("BM_PrefsStoreWriteFlush/10/real_time", "BM_RawSqliteWriteCommit/10/real_time");
WK_BENCH_RATIO("BM_PrefsStoreWriteFlushLater/1/real_time", "BM_RawSqliteWriteCommit/1/real_time");
WK_BENCH_RATIO("BM_PrefsStoreWriteFlushLater/10/real_time", "BM_RawSqliteWriteCommit/10/real_time");

}  // namespace

WK_BENCH_MAIN()
