// The room service under abuse, as it ships: the wildkin-rooms executable with honest rooms of six
// (each member streaming its character at 15 Hz and calling every 100 ms, both stamped with the
// moment they were sent), first alone (the baseline), then beside a room of five flooders and a
// member that acknowledges only every 200 ms, and peers sending garbage and fragments that never
// complete. Reports the honest rooms' call and state latency (p50/p99), the states delivered, the
// service's resident memory and CPU, for both phases of the same run.
//
// Usage: wk_bench_rooms_abuse [--rooms N] [--seconds S] [--flood-text BYTES (64)]
//                             [--service PATH (another wildkin-rooms build)]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/enet_runtime.h"
#include "platform/net/message_codec.h"
#include "platform/net/wire_limits.h"
#include "wire_client.h"

namespace {

using namespace wk;
using test::WireClient;
using Clock = std::chrono::steady_clock;

// Senders and receivers of the honest traffic live in this one process, so a stamp taken on one
// side can be subtracted on the other without syncing clocks.
const Clock::time_point kEpoch = Clock::now();
double Now() { return std::chrono::duration<double>(Clock::now() - kEpoch).count(); }
// Microseconds since start: a call's stamp (int32 lasts 35 minutes); a state carries it as whole
// seconds and the microseconds within, each exact in a float.
int32_t NowUs() { return static_cast<int32_t>(Now() * 1e6); }
std::string gService = WK_ROOMS_EXECUTABLE;
// Must be set before an Attack is constructed, because the flood text is built at its full length
// in the member initialiser.
size_t gFloodText = net::kMaxNameBytes;

// ---------------------------------------------------------------- the service process

struct Service {
  pid_t pid = -1;
  uint16_t port = 0;
};

// Runs the service as a child with port 0, so that the system picks a free port, and learns that
// port from the first line the child prints. The digits after the last colon are taken, so a line
// ending in ":40123" gives 40123.
Service Start() {
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    std::string exe = gService;
    std::vector<std::string> args = {exe, "--bind", "127.0.0.1", "--port", "0", "--log-level", "error"};
    std::vector<char*> argv;
    // argv borrows pointers into the strings of args, so args must stay unchanged until execv.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which a plain exit would run and flush a second time.
    _exit(127);
  }
  // With the parent's write end closed, fgets sees end of file if the child dies before printing;
  // otherwise it would wait forever.
  close(out[1]);
  FILE* f = fdopen(out[0], "r");
  char line[256];
  if (!f || !std::fgets(line, sizeof line, f)) return {};
  std::string s(line);
  return {pid, static_cast<uint16_t>(std::atoi(s.substr(s.rfind(':') + 1).c_str()))};
}

void Stop(Service& s) {
  kill(s.pid, SIGTERM);
  // Waits for the process to be gone, so one phase's service no longer takes CPU when the next one
  // starts.
  waitpid(s.pid, nullptr, 0);
}

double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    // Drops the rest of the line, so that only the first word of each line is compared as a key.
    status.ignore(4096, '\n');
  }
  return 0;
}

// Skips 13 blank-separated fields of the stat line; the next two are user and system time in clock
// ticks. At 100 ticks per second, 200 + 50 ticks give 2.5 s. The count holds as long as the
// process name, the second field, contains no blank.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 0; i < 13; ++i) stat >> field;
  long user = 0, system = 0;
  stat >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// ---------------------------------------------------------------- peers

struct Member {
  std::unique_ptr<WireClient> wire;
  int32_t view = 0;
  size_t seen = 0;  // messages already looked at
  uint32_t seq = 0;
};

// Connects and says hello, then keeps servicing the client until the welcome arrives, since
// nothing is received without Service. Returns null if the connection fails or no welcome comes
// within 5 s.
std::unique_ptr<WireClient> Introduced(uint16_t port, const std::string& from) {
  auto w = std::make_unique<WireClient>(from.c_str());
  if (!w->Connect(port, 5)) return nullptr;
  w->Send(net::HelloMsg{net::kProtocolVersion, "wildkin-bench", "2.0", "b"});
  double end = Now() + 5;
  while (!w->Last<net::WelcomeMsg>() && Now() < end) {
    w->Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return w->Last<net::WelcomeMsg>() ? std::move(w) : nullptr;
}

// A room of six from one address; the first creates it, the others join at random.
bool FillRoom(uint16_t port, const std::string& from, std::vector<Member>& out) {
  for (int i = 0; i < 6; ++i) {
    Member m;
    m.wire = Introduced(port, from);
    if (!m.wire) return false;
    m.wire->Send(i == 0 ? net::ClientMessage{net::CreateRoomMsg{"", 6, true, true}}
                        : net::ClientMessage{net::JoinRandomRoomMsg{}});
    // Each member is in the room before the next one starts: the joiners need the room the first
    // one creates, and their random join names no room.
    double end = Now() + 5;
    while (!m.wire->Last<net::JoinedRoomMsg>() && Now() < end) {
      m.wire->Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!m.wire->Last<net::JoinedRoomMsg>()) return false;
    // Each actor has its own block of view ids and the character takes the one just after the
    // block's start. With blocks of 1000, actor 2 would get 2001.
    m.view = m.wire->Last<net::JoinedRoomMsg>()->localActor * net::kViewIdsPerActor + 1;
    m.wire->Send(net::InstantiateMsg{
        m.view,
        "Duskwater/Player",
        false,
        {},
        {},
        {int32_t{0}, int32_t{0}, int32_t{100}, std::string("b"), m.wire->Last<net::WelcomeMsg>()->userId}});
    out.push_back(std::move(m));
  }
  return true;
}

// statesSent counts expected deliveries, one for each other member of the room, so statesGot
// divided by it is the delivered share. Memory is in MB and cpu in cores.
struct Figures {
  std::vector<double> callMs, stateMs;
  uint64_t statesSent = 0, statesGot = 0;
  double rssStart = 0, rssPeak = 0, rssEnd = 0, cpu = 0;
};

// Takes the vector by value because nth_element reorders it. Five values at q 0.5 give index 2,
// the third smallest; the min keeps q = 1 inside the vector.
double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

// Reads what an honest member received since last time, as latencies.
void Collect(Member& m, Figures& f) {
  const auto& got = m.wire->received();
  // One reading serves the whole batch, so a latency includes the time a message waited for this
  // pass of the loop.
  int32_t now = NowUs();
  for (; m.seen < got.size(); ++m.seen) {
    if (const auto* c = std::get_if<net::CallReceivedMsg>(&got[m.seen]); c && c->name == "DoDamage") {
      f.callMs.push_back((now - std::get<int32_t>(c->args[0])) * 1e-3);
    } else if (const auto* s = std::get_if<net::StateBatchMsg>(&got[m.seen])) {
      for (const auto& st : s->states) {
        // Seconds 12 and microseconds 345678 give back 12345678. A single float would hold whole
        // microseconds exactly only up to 2^24, about 16.8 s.
        auto sent = static_cast<int32_t>(st.floats[0]) * 1000000 + static_cast<int32_t>(st.floats[1]);
        f.stateMs.push_back((now - sent) * 1e-3);
        ++f.statesGot;
      }
    }
  }
}

struct Attack {
  std::vector<Member> floodRoom;  // five flooders, then the slow member
  std::vector<std::unique_ptr<WireClient>> garbage;
  // The fixed seed makes the garbage sequence the same in each run.
  std::mt19937 rng{11};
  const std::string name = std::string(gFloodText, 'x');

  bool Begin(uint16_t port) {
    // Flooders, garbage peers and each honest room use different loopback addresses, so whatever
    // the service counts per address is counted apart for them.
    if (!FillRoom(port, "127.0.0.2", floodRoom)) return false;
    // ENet sends acknowledgements when the host is serviced, so servicing this member every 200 ms
    // delays them by up to that long.
    floodRoom.back().wire->SetServiceInterval(0.2);
    for (int i = 0; i < 4; ++i) {
      // These peers connect but send no hello, so their bytes come from clients that have not
      // introduced themselves.
      garbage.push_back(std::make_unique<WireClient>("127.0.0.4"));
      garbage.back()->Connect(port, 5);
    }
    return true;
  }
  void Step() {
    // The bound leaves out the last, slow member and also copes with an empty room. Five flooders
    // send four calls each, 20 per pass; with the 500 us sleep in RunPhase that is at most 40,000
    // a second.
    for (size_t i = 0; i + 1 < floodRoom.size(); ++i) {
      for (int k = 0; k < 4; ++k) {
        floodRoom[i].wire->Send(
            net::CallMsg{floodRoom[i].view, "ShowJoinedRoomMessage", net::Delivery::kOthers, 0, {name}});
      }
    }
    for (auto& g : garbage) {
      // Gives 1 to 300 bytes, so a packet is never empty.
      net::Bytes junk(1 + rng() % 300);
      for (auto& b : junk) b = static_cast<uint8_t>(rng());
      g->SendRaw(junk);
      if (rng() % 20 == 0) g->SendFirstFragments(4, net::kMaxPacketBytes);
    }
  }
  void Service() {
    for (auto& m : floodRoom) m.wire->Service();
    for (auto& g : garbage) g->Service();
  }
};

Figures RunPhase(uint16_t port, pid_t pid, int roomCount, double seconds, bool abuse) {
  Figures f;
  std::vector<std::vector<Member>> rooms(static_cast<size_t>(roomCount));
  Attack attack;
  if (abuse && !attack.Begin(port)) std::printf("the attackers could not set up\n");
  for (int r = 0; r < roomCount; ++r) {
    if (!FillRoom(port, "127.0.1." + std::to_string(r + 1), rooms[static_cast<size_t>(r)])) {
      std::printf("honest room %d could not set up\n", r);
      // The figures are still empty here, which makes main leave out the ratio line.
      return f;
    }
  }
  // Lets the set-up traffic drain for half a second and marks it as seen, so that Collect starts
  // with messages from the measured part.
  double settle = Now() + 0.5;
  while (Now() < settle) {
    for (auto& room : rooms) {
      for (auto& m : room) {
        m.wire->Service();
        m.seen = m.wire->received().size();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Taken after the set-up, so the reported growth leaves out the memory that connecting and
  // joining cost.
  f.rssStart = ResidentMb(pid);
  double cpu0 = CpuSeconds(pid);
  double start = Now(), nextState = start, nextCall = start, nextSample = start;
  while (Now() - start < seconds) {
    double now = Now();
    if (now >= nextState) {
      // Advancing by the period instead of from now keeps the average rate: a late pass is made up
      // for by the following ones.
      nextState += 1.0 / 15;
      for (auto& room : rooms) {
        for (auto& m : room) {
          std::vector<float> floats(11, 0.0f);
          int32_t us = NowUs();
          floats[0] = static_cast<float>(us / 1000000);
          floats[1] = static_cast<float>(us % 1000000);
          m.wire->Send(net::StreamMsg{{{m.view, ++m.seq, floats, {}}}}, net::Channel::kStream);
          f.statesSent += room.size() - 1;
        }
      }
    }
    if (now >= nextCall) {
      nextCall += 0.1;
      for (auto& room : rooms) {
        for (auto& m : room)
          m.wire->Send(net::CallMsg{m.view, "DoDamage", net::Delivery::kAllViaServer, 0, {NowUs(), m.view, m.view}});
      }
    }
    if (abuse) attack.Step();
    for (auto& room : rooms) {
      for (auto& m : room) {
        m.wire->Service();
        Collect(m, f);
      }
    }
    if (abuse) attack.Service();
    if (now >= nextSample) {
      nextSample += 0.1;
      f.rssPeak = std::max(f.rssPeak, ResidentMb(pid));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  double wall = Now() - start;
  // CPU seconds per second of wall time: 2.5 s used over 10 s is 0.25, printed as 25% of a core.
  f.cpu = (CpuSeconds(pid) - cpu0) / wall;
  f.rssEnd = ResidentMb(pid);
  return f;
}

void Print(const char* what, const Figures& f) {
  std::printf(
      "%-9s calls p50 %5.1f ms  p99 %6.1f ms   states p50 %5.1f ms  p99 %6.1f ms  delivered %5.1f%%   "
      "service RSS %5.1f -> %5.1f MB (peak %5.1f)  CPU %3.0f%% of a core\n",
      what, Percentile(f.callMs, 0.5), Percentile(f.callMs, 0.99), Percentile(f.stateMs, 0.5),
      Percentile(f.stateMs, 0.99),
      f.statesSent ? 100.0 * static_cast<double>(f.statesGot) / static_cast<double>(f.statesSent) : 0, f.rssStart,
      f.rssEnd, f.rssPeak, 100 * f.cpu);
}

}  // namespace

int main(int argc, char** argv) {
  int rooms = 2;
  double seconds = 10;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last without its value falls through to the usage message.
    bool more = i + 1 < argc;
    if (a == "--rooms" && more) {
      rooms = std::atoi(argv[++i]);
    } else if (a == "--seconds" && more) {
      seconds = std::atof(argv[++i]);
    } else if (a == "--flood-text" && more) {
      gFloodText = static_cast<size_t>(std::atoi(argv[++i]));
    } else if (a == "--service" && more) {
      gService = argv[++i];
    } else if (a.rfind("--benchmark", 0) != 0) {  // ./bench passes Google Benchmark filters
      std::fprintf(stderr, "usage: wk_bench_rooms_abuse [--rooms N] [--seconds S] [--flood-text BYTES] [--service PATH]\n");
      return 2;
    }
  }
  net::EnetRuntime enet;
  std::printf("%s: %d honest rooms of six, 15 Hz states and a call every 100 ms each, %.0f s per phase, loopback\n",
              gService.c_str(), rooms, seconds);
  std::printf("abuse: 5 flooders (%zu-byte texts, as fast as they may) and a member acknowledging every 200 ms in one "
              "room; 4 peers sending garbage and unfinished fragments\n",
              gFloodText);
  Figures quiet, abused;
  {
    // Each phase gets a fresh process, so memory and CPU time from the baseline do not carry over
    // into the abused phase.
    Service s = Start();
    quiet = RunPhase(s.port, s.pid, rooms, seconds, false);
    Stop(s);
  }
  {
    Service s = Start();
    abused = RunPhase(s.port, s.pid, rooms, seconds, true);
    Stop(s);
  }
  Print("baseline", quiet);
  Print("abused", abused);
  // A phase without call latencies has nothing to compare. The divisors below are held at 0.1 ms
  // or more, so a tiny baseline does not inflate the ratio: 0.3 ms against 0.02 ms prints 3x, not
  // 15x.
  if (!quiet.callMs.empty() && !abused.callMs.empty()) {
    std::printf(
        "ratio     calls p99 %.2fx  states p99 %.2fx  service RSS growth %+.1f MB vs %+.1f MB  (abused / baseline)\n",
        Percentile(abused.callMs, 0.99) / std::max(Percentile(quiet.callMs, 0.99), 0.1),
        Percentile(abused.stateMs, 0.99) / std::max(Percentile(quiet.stateMs, 0.99), 0.1),
        abused.rssEnd - abused.rssStart, quiet.rssEnd - quiet.rssStart);
  }
  return 0;
}
