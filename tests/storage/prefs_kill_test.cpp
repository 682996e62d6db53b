// A value that was flushed survives the process being killed with SIGKILL at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/storage/sqlite_prefs_store.h"
#include "support/temp_dir.h"

extern char** environ;

namespace wk {
namespace {

// Runs the writer on `dir`, kills it once it has reported `reportsBeforeKill` flushed values, and
// returns every value it reported (also those still in the pipe when it died).
std::vector<int> RunWriterAndKill(const std::string& dir, int reportsBeforeKill) {
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string program = WK_PREFS_KILL_WRITER;
  std::vector<char*> argv = {program.data(), const_cast<char*>(dir.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  EXPECT_EQ(rc, 0) << "cannot start " << program;
  if (rc != 0) {
    close(out[0]);
    return {};
  }

  std::vector<int> reported;
  FILE* in = fdopen(out[0], "r");
  char line[64];
  bool killed = false;
  while (std::fgets(line, sizeof line, in)) {
    int value = 0;
    // A line cut short by the kill has no newline; its value may or may not have been reported.
    if (std::string(line).back() == '\n' && std::sscanf(line, "flushed %d", &value) == 1) reported.push_back(value);
    if (!killed && static_cast<int>(reported.size()) >= reportsBeforeKill) {
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(killed) << "the writer stopped after " << reported.size() << " values";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return reported;
}

TEST(PrefsKillTest, EveryReportedFlushSurvivesSigkill) {
  test::ScopedTempDir dir;
  std::vector<int> all;
  for (int reportsBeforeKill : {1, 40, 300}) {
    std::vector<int> reported = RunWriterAndKill(dir.path().string(), reportsBeforeKill);
    ASSERT_GE(static_cast<int>(reported.size()), reportsBeforeKill);
    all.insert(all.end(), reported.begin(), reported.end());

    SqlitePrefsStore store(dir.path());
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_GE(store.GetInt("last"), all.back());
    for (int v : all) ASSERT_EQ(store.GetInt("value_" + std::to_string(v)), v) << "lost flushed value " << v;
  }
}

}  // namespace
}  // namespace wk
