// The wildkin-rooms executable: its command line, its ready line, a clean stop on a signal that
// tells the connected clients, what its clients learn when it dies, and its memory under a flood
// of fragments that never complete.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <fstream>

#include "multiplayer/message_contract.h"
#include "platform/net/room_client.h"
#include "platform/net/wire_limits.h"
#include "recorder.h"
#include "wire_client.h"

namespace wk::test {
namespace {

// A pid of -1 means the process could not be started, so the tests assert on it before using the
// streams. Wait() closes both streams and reaps the child.
struct Process {
  pid_t pid = -1;
  FILE* out = nullptr;  // the child's stdout
  FILE* err = nullptr;  // the child's stderr
};

// Forks and runs the executable with its stdout and stderr on pipes. The caller must finish with
// Wait(), or the child stays behind as a zombie and the streams stay open.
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
    // execv takes pointers to mutable characters, so argv points into `exe` and this copy; both
    // have to stay alive and unchanged until the call.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached when execv fails. _exit skips the exit handlers and stdio buffers inherited from the
    // test process, and 127 differs from the codes 0 and 2 that the tests expect.
    _exit(127);
  }
  // The parent must drop its own write ends, or a read would never see end of file after the child
  // exits, and ReadLine would block for good.
  close(outPipe[1]);
  close(errPipe[1]);
  return {pid, fdopen(outPipe[0], "r"), fdopen(errPipe[0], "r")};
}

// Blocks until a line or the end of the stream. An empty string stands for both a blank line and
// the end, and a line longer than 511 characters comes back in pieces.
std::string ReadLine(FILE* f) {
  char buf[512];
  if (!std::fgets(buf, sizeof buf, f)) return "";
  std::string s(buf);
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// Gives the exit code, or -1 when a signal ended the process. Call it once, after the last read,
// since it closes the streams.
int Wait(Process& p) {
  int status = 0;
  waitpid(p.pid, &status, 0);
  if (p.out) std::fclose(p.out);
  if (p.err) std::fclose(p.err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The port from the executable's ready line, or 0.
int ReadyPort(Process& p) {
  std::string ready = ReadLine(p.out);
  if (ready.rfind("listening on 127.0.0.1:", 0) != 0) return 0;
  return std::stoi(ready.substr(ready.rfind(':') + 1));
}

// Resident memory of a process, in bytes (0 when unreadable).
uint64_t ResidentBytes(pid_t pid) {
  // Linux's /proc lists one "Key: value" per line. The loop reads the key and skips the rest of
  // the line until it meets VmRSS, whose value is in kB: 2048 becomes 2097152 bytes.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      uint64_t kb = 0;
      status >> kb;
      return kb * 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

// The client makes progress when polled, so the wait has to poll. The condition is tested once
// more at the end, so a change made by the last poll still counts.
template <typename Done>
bool PumpUntil(net::RoomClient& client, Done done, double seconds = 15) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

TEST(RoomsExecutable, BadFlagsGiveOneLineAndExitCodeTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--port", "70000"}, {"--port"}, {"--bogus"}, {"--log-level", "loud"}, {"--max-rooms", "0"}, {"--port", "12x"},
      {"--max-clients-per-address", "0"}};
  for (const auto& args : cases) {
    Process p = Start(args);
    ASSERT_GT(p.pid, 0);
    std::string line = ReadLine(p.err);
    // This second read returns when the child closes stderr by exiting, and gives an empty string
    // if one line was all it wrote. Both reads must come before Wait(), which closes the stream.
    std::string next = ReadLine(p.err);
    EXPECT_EQ(Wait(p), 2) << args[0];
    EXPECT_NE(line.find("wildkin-rooms:"), std::string::npos) << line;
    EXPECT_EQ(next, "") << "one line only";
  }
}

TEST(RoomsExecutable, ListensThenStopsCleanlyOnSigtermTellingItsClients) {
  // Port 0 lets the system pick a free port, so runs side by side do not collide; the ready line
  // tells which one it was.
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
  // kNone means only that the attempt has begun; the connection is up once isConnectedAndReady()
  // says so.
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
  // The client is pumped before the process is waited for, because it has to be polled to take in
  // the shutdown notice.
  ASSERT_TRUE(pumpUntil([&] { return !events.disconnects.empty(); }));
  EXPECT_EQ(events.disconnects[0], net::NetError::kServerShutdown);
  EXPECT_EQ(events.leftRoom, 1);
  // Zero shows that the process handled the signal and returned normally; death by SIGTERM itself
  // would give -1.
  EXPECT_EQ(Wait(p), 0);
}

TEST(RoomsExecutable, WhenItDiesItsClientsLearnAtOnceAndTheirCallsSaySo) {
  Process p = Start({"--bind", "127.0.0.1", "--port", "0", "--log-level", "error"});
  ASSERT_GT(p.pid, 0);
  int port = ReadyPort(p);
  ASSERT_GT(port, 0);
  net::RoomClient client(MessageContract());
  Recorder events;
  client.AddListener(&events);
  net::ConnectSettings s;
  s.port = static_cast<uint16_t>(port);
  s.appId = "wildkin-test";
  s.gameVersion = "2.0";
  // Timeouts far longer than the waits below: the client must not need them to notice.
  s.timeouts = net::PeerTimeouts{200, 32, 60000, 120000};
  ASSERT_EQ(client.Connect(s), net::NetError::kNone);
  ASSERT_TRUE(PumpUntil(client, [&] { return client.isConnectedAndReady(); }));
  client.CreateRoom({"", 6, true, true});
  ASSERT_TRUE(PumpUntil(client, [&] { return client.inRoom(); }));
  int32_t view = client.Instantiate("Duskwater/Player", {}, {},
                                    {int32_t{0}, int32_t{0}, int32_t{1}, std::string("n"), client.userId()});
  ASSERT_NE(view, 0);

  // SIGKILL cannot be caught, so the service has no chance to say goodbye as it does on SIGTERM.
  kill(p.pid, SIGKILL);
  // Besides checking the -1 for death by signal, this makes sure that the process is gone before
  // the calls begin.
  EXPECT_EQ(Wait(p), -1);
  // Without a poll, the calls soon tell that the connection is gone.
  net::NetError e = net::NetError::kNone;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // The first calls may still return kNone, as nothing has yet shown the client that the other end
  // is gone, so the call is repeated until one fails.
  while (e == net::NetError::kNone && std::chrono::steady_clock::now() < deadline) {
    e = client.Rpc(view, "StartJump", net::Delivery::kAll, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(e, net::NetError::kConnectionLost);
  ASSERT_TRUE(PumpUntil(client, [&] { return !events.disconnects.empty(); }));
  EXPECT_EQ(events.disconnects[0], net::NetError::kConnectionLost);
  EXPECT_EQ(events.leftRoom, 1);
  // Once a poll has reported the loss, the same call answers kNotConnected instead of
  // kConnectionLost.
  EXPECT_EQ(client.Rpc(view, "StartJump", net::Delivery::kAll, {}), net::NetError::kNotConnected);
}

TEST(RoomsExecutable, FragmentsThatNeverCompleteBarelyRaiseItsMemory) {
  Process p = Start({"--bind", "127.0.0.1", "--port", "0", "--log-level", "error"});
  ASSERT_GT(p.pid, 0);
  int port = ReadyPort(p);
  ASSERT_GT(port, 0);
  std::vector<std::unique_ptr<WireClient>> attackers;
  for (int i = 0; i < 8; ++i) {
    attackers.push_back(std::make_unique<WireClient>("127.0.0.2"));
    ASSERT_TRUE(attackers.back()->Connect(static_cast<uint16_t>(port)));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the service settles
  // Measured after all eight have connected, so the cost of the connections is not counted as
  // growth.
  uint64_t before = ResidentBytes(p.pid);
  ASSERT_GT(before, 0u);
  // Each would hold 300 packets of 8 KiB (19 MiB for the eight) if the service kept them.
  for (int round = 0; round < 3; ++round) {
    for (auto& a : attackers) {
      a->SendFirstFragments(100, net::kMaxPacketBytes);
      // Keeps each peer's ENet connection going between rounds, since SendFirstFragments needs it
      // connected and otherwise sends nothing.
      a->Service();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  uint64_t after = ResidentBytes(p.pid);
  // The 4 MiB allowance covers ordinary growth, yet is about a fifth of what keeping the packets
  // would take.
  EXPECT_LT(after, before + 4 * 1024 * 1024) << "resident memory grew from " << before << " to " << after;
  kill(p.pid, SIGTERM);
  EXPECT_EQ(Wait(p), 0);
}

}  // namespace
}  // namespace wk::test
