// The wildkin-rooms executable: its command line, its ready line, and a clean stop on a signal
// that tells the connected clients.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "multiplayer/message_contract.h"
#include "platform/net/room_client.h"
#include "recorder.h"

namespace wk::test {
namespace {

struct Process {
  pid_t pid = -1;
  FILE* out = nullptr;  // the child's stdout
  FILE* err = nullptr;  // the child's stderr
};

Process Start(const std::vector<std::string>& args) {
  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    close(outPipe[0]);
    close(errPipe[0]);
    std::vector<char*> argv;
    std::string exe = WK_ROOMS_EXECUTABLE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  return {pid, fdopen(outPipe[0], "r"), fdopen(errPipe[0], "r")};
}

std::string ReadLine(FILE* f) {
  char buf[512];
  if (!std::fgets(buf, sizeof buf, f)) return "";
  std::string s(buf);
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

int Wait(Process& p) {
  int status = 0;
  waitpid(p.pid, &status, 0);
  if (p.out) std::fclose(p.out);
  if (p.err) std::fclose(p.err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RoomsExecutable, BadFlagsGiveOneLineAndExitCodeTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--port", "70000"}, {"--port"}, {"--bogus"}, {"--log-level", "loud"}, {"--max-rooms", "0"}, {"--port", "12x"}};
  for (const auto& args : cases) {
    Process p = Start(args);
    ASSERT_GT(p.pid, 0);
    std::string line = ReadLine(p.err);
    std::string next = ReadLine(p.err);
    EXPECT_EQ(Wait(p), 2) << args[0];
    EXPECT_NE(line.find("wildkin-rooms:"), std::string::npos) << line;
    EXPECT_EQ(next, "") << "one line only";
  }
}

TEST(RoomsExecutable, ListensThenStopsCleanlyOnSigtermTellingItsClients) {
  Process p = Start({"--bind", "127.0.0.1", "--port", "0", "--log-level", "error"});
  ASSERT_GT(p.pid, 0);
  std::string ready = ReadLine(p.out);
  ASSERT_EQ(ready.rfind("listening on 127.0.0.1:", 0), 0u) << ready;
  int port = std::stoi(ready.substr(ready.rfind(':') + 1));
  ASSERT_GT(port, 0);

  net::RoomClient client(MessageContract());
  Recorder events;
  client.AddListener(&events);
  net::ConnectSettings s;
  s.port = static_cast<uint16_t>(port);
  s.appId = "wildkin-test";
  s.gameVersion = "2.0";
  ASSERT_EQ(client.Connect(s), net::NetError::kNone);
  auto pumpUntil = [&](auto done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  ASSERT_TRUE(pumpUntil([&] { return client.isConnectedAndReady(); }));
  client.CreateRoom({"", 6, true, true});
  ASSERT_TRUE(pumpUntil([&] { return client.inRoom(); }));

  kill(p.pid, SIGTERM);
  ASSERT_TRUE(pumpUntil([&] { return !events.disconnects.empty(); }));
  EXPECT_EQ(events.disconnects[0], net::NetError::kServerShutdown);
  EXPECT_EQ(events.leftRoom, 1);
  EXPECT_EQ(Wait(p), 0);
}

}  // namespace
}  // namespace wk::test
