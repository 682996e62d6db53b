// Helper for prefs_kill_test: writes and flushes preference values in a loop and reports each
// flushed value on stdout ("flushed N"), until it is killed. It continues from the value the
// store already holds, so a test can kill and restart it on the same directory.
// Usage: wk_prefs_kill_writer DATA_DIR
#include <cstdio>
#include <exception>
#include <string>

#include "platform/storage/sqlite_prefs_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
    return 2;
  }
  try {
    wk::SqlitePrefsStore store(argv[1]);
    const int first = store.GetInt("last") + 1;
    for (int i = first; i < first + 1000000; ++i) {
      store.SetInt("value_" + std::to_string(i), i);
      store.SetString("text_" + std::to_string(i % 50), "written " + std::to_string(i));
      store.SetInt("last", i);
      if (!store.Flush()) return 1;
      std::printf("flushed %d\n", i);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
