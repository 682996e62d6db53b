// Room service under load: N rooms of six clients, each streaming its character (13 floats and a
// 2-int send timestamp) at 15 Hz plus a burst of four calls every two seconds, over loopback.
// Beside it, in the same run and with the same load generator and packets, a raw ENet relay that
// forwards every packet to the other five of its group without looking at it: the floor any
// room service pays. Reports messages per second, relay latency p50/p99, the service thread's
// CPU, the ratios to the raw relay, and the most rooms one core holds with p99 under 10 ms.
//
// Usage: wk_bench_rooms [--rooms N] [--seconds S] [--max-rooms N]
#include <enet/enet.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "in_process_server.h"
#include "multiplayer/message_contract.h"
#include "platform/net/enet_runtime.h"
#include "platform/net/message_codec.h"
#include "platform/net/wire_limits.h"

namespace {

using namespace wk;
using Clock = std::chrono::steady_clock;

constexpr int kPlayersPerRoom = 6;
constexpr double kStreamHz = 15;
constexpr double kBurstEverySeconds = 2;
// Used both for the contract's stream layout and for the states that Traffic builds, so the two
// stay in step.
constexpr size_t kStreamFloats = 13;
constexpr double kLatencyGoalMs = 10;

// Steady time, comparable between threads of this process. That is enough here, because the shards
// that stamp a state and those that receive it run in the same process.
int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

// Reads another thread's CPU clock from outside, so the thread must not have been joined yet.
// Returns 0 if the clock cannot be read.
double ThreadCpuSeconds(std::thread& t) {
  clockid_t clock;
  timespec ts{};
  if (pthread_getcpuclockid(t.native_handle(), &clock) != 0 || clock_gettime(clock, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The game's contract with the character's stream widened to the benchmark's 13 floats and a
// timestamp, so that every relayed state carries the moment it was sent.
const net::Contract& BenchContract() {
  // Static because RunScenario hands the server a pointer to it; it is built once, on first use,
  // and lives until the program ends.
  static const net::Contract c = [] {
    net::Contract copy = MessageContract();
    copy.mutableKind(kPlayerCharacterViewKind).stream = net::StreamLayout{kStreamFloats, 2};
    return copy;
  }();
  return c;
}

// ---------------------------------------------------------------- the baseline

// Forwards each packet, untouched, to the other members of its group of six (by connect order).
class RawRelay {
 public:
  // Binds to port 0 and asks the socket which port it got. The thread starts last because Run uses
  // host_ at once.
  RawRelay() {
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = 0;
    // The 4000 peer slots cover the default maximum of 640 rooms, which is 3840 clients. The two
    // zeros leave bandwidth unlimited.
    host_ = enet_host_create(&a, 4000, net::kChannelCount, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    port_ = bound.port;
    thread_ = std::thread([this] { Run(); });
  }
  // The thread has to end before the host is destroyed, since ENet hosts are not made for use from
  // two threads. Run notices the flag after a service wait of at most 2 ms once it has no more
  // events to handle.
  ~RawRelay() {
    stop_.store(true);
    thread_.join();
    enet_host_destroy(host_);
  }
  uint16_t port() const { return port_; }
  double CpuSeconds() { return ThreadCpuSeconds(thread_); }
  uint64_t packetsIn() const { return in_.load(); }
  uint64_t packetsOut() const { return out_.load(); }

 private:
  // Waits up to 2 ms for a first event, then drains whatever else is ready without waiting, and
  // flushes once for the whole batch. The groups are local to this thread and need no lock.
  void Run() {
    std::vector<std::vector<ENetPeer*>> groups;
    size_t connected = 0;
    while (!stop_.load(std::memory_order_relaxed)) {
      ENetEvent ev;
      int r = enet_host_service(host_, &ev, 2);
      while (r > 0) {
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
          // Connections 0 to 5 form group 0, 6 to 11 group 1, and so on.
          size_t g = connected++ / kPlayersPerRoom;
          if (groups.size() <= g) groups.resize(g + 1);
          groups[g].push_back(ev.peer);
          // Stored one higher than the index, so that a null data pointer can mean "no group" and
          // group 0 stays distinguishable from it.
          ev.peer->data = reinterpret_cast<void*>(g + 1);
        } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
          in_.fetch_add(1, std::memory_order_relaxed);
          auto g = reinterpret_cast<uintptr_t>(ev.peer->data);
          if (g > 0) {
            for (ENetPeer* p : groups[g - 1]) {
              if (p == ev.peer) continue;
              // The same packet goes to each recipient without a copy; ENet counts a reference for
              // each send it accepts.
              enet_peer_send(p, ev.channelID, ev.packet);
              out_.fetch_add(1, std::memory_order_relaxed);
            }
          }
          // With no reference taken, the packet still belongs to this loop and must be freed here.
          // Otherwise ENet frees it after the last send, and destroying it now would leave queued
          // sends pointing at freed memory.
          if (ev.packet->referenceCount == 0) enet_packet_destroy(ev.packet);
        }
        r = enet_host_service(host_, &ev, 0);
      }
      // Sends the queued packets now; otherwise they would wait for the next service call.
      enet_host_flush(host_);
    }
  }

  ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  // Written by the relay thread and read by RunScenario as differences between two moments, so
  // relaxed increments are enough.
  std::atomic<uint64_t> in_{0}, out_{0};
  std::thread thread_;
};

// ---------------------------------------------------------------- the load

enum class Target { kRooms, kRaw };

// The order matters: Setup compares with >=, so a client that was late for one step still does it
// in a later phase. RunScenario advances the phase and the shards only read it.
enum class Phase { kConnect, kCreate, kJoin, kSpawn, kRun, kStop };

// State of one simulated client, touched only by its shard's thread once that thread runs. The
// shard's counters publish the progress to the main thread.
struct LoadPeer {
  ENetPeer* peer = nullptr;
  bool leader = false;
  bool connected = false;
  bool welcomed = false;
  bool inRoom = false;
  bool spawned = false;
  // Set when the create or join request goes out, so that Setup, which runs on every pass, sends
  // it once.
  bool asked = false;
  std::string userId;
  int32_t actor = 0;
  int32_t view = 0;
  uint32_t seq = 0;
  // Nanoseconds since the shard's first pass in kRun, not clock time; the same goes for nextBurst.
  int64_t nextSend = 0;
  int64_t nextBurst = 0;
};

// One thread and one ENet host carrying a share of the clients.
class LoadShard {
 public:
  // firstIndex numbers clients across all shards. phase and measuring are kept by reference and
  // must outlive the shard. peers_ gets its final size here and must not be resized, because each
  // ENet peer points back into it.
  LoadShard(Target target, uint16_t port, int firstIndex, int count, const std::atomic<Phase>& phase,
            const std::atomic<bool>& measuring)
      : target_(target), phase_(phase), measuring_(measuring), peers_(static_cast<size_t>(count)) {
    // No address, so this host only makes outgoing connections, with one slot for each of its
    // clients.
    host_ = enet_host_create(nullptr, static_cast<size_t>(count), net::kChannelCount, 0, 0);
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = port;
    // Seeding from the first index repeats the same schedule in each run while giving each shard a
    // different one.
    std::mt19937 rng(static_cast<unsigned>(firstIndex + 1));
    for (int i = 0; i < count; ++i) {
      LoadPeer& p = peers_[static_cast<size_t>(i)];
      // Global indices 0, 6, 12 and so on lead, one for each room, which is the count RunScenario
      // waits for in leadersInRoom.
      p.leader = (firstIndex + i) % kPlayersPerRoom == 0;
      // Spread the sends over the period, as real clients would be.
      p.nextSend = static_cast<int64_t>(rng() % static_cast<unsigned>(1e9 / kStreamHz));
      // The range of 2,000,000,000 ns still fits a 32-bit unsigned value.
      p.nextBurst = static_cast<int64_t>(rng() % static_cast<unsigned>(kBurstEverySeconds * 1e9));
    }
    address_ = a;
    thread_ = std::thread([this] { Run(); });
  }
  // The phase must already be kStop, or the join waits forever. The disconnects do not wait for an
  // answer; they only tell the server, so that it need not wait for timeouts.
  ~LoadShard() {
    thread_.join();
    for (LoadPeer& p : peers_) {
      if (p.peer) enet_peer_disconnect_now(p.peer, 0);
    }
    enet_host_flush(host_);
    enet_host_destroy(host_);
  }

  // Progress of the set-up, counted by the shard's thread.
  int connected() const { return connected_.load(); }
  int disconnects() const { return disconnects_.load(); }
  int welcomed() const { return welcomed_.load(); }
  int leadersInRoom() const { return leadersInRoom_.load(); }
  int inRoom() const { return inRoom_.load(); }
  int spawned() const { return spawned_.load(); }
  // Moves the vector out under the lock and leaves an empty one for the shard's thread to go on
  // filling.
  std::vector<double> TakeLatencies() {
    std::lock_guard lock(mutex_);
    return std::move(latenciesMs_);
  }
  uint64_t received() const { return received_.load(); }
  uint64_t sentStates() const { return sentStates_.load(); }
  uint64_t errors() const { return errors_.load(); }

 private:
  // The buffer is reused between messages; that works because enet_packet_create copies the bytes
  // when no other flag asks it not to.
  void Send(LoadPeer& p, const net::ClientMessage& m, net::Channel channel) {
    buffer_.clear();
    net::Encode(m, buffer_);
    // Without the reliable flag ENet neither resends a lost packet nor delivers one that arrives
    // after a newer one on its channel, which suits states that the next one replaces.
    ENetPacket* packet =
        enet_packet_create(buffer_.data(), buffer_.size(), channel == net::Channel::kReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet owns the packet once the send succeeds; on failure it stays with the caller and has to
    // be freed here.
    if (enet_peer_send(p.peer, static_cast<enet_uint8>(channel), packet) != 0) enet_packet_destroy(packet);
  }

  // Runs for each client on every pass and sends whichever step is due, with asked and spawned
  // keeping each step to one request. Raw clients skip all of it, since the relay knows no rooms.
  void Setup(LoadPeer& p, Phase phase) {
    if (target_ == Target::kRaw || !p.welcomed) return;
    if (phase >= Phase::kCreate && p.leader && !p.asked) {
      p.asked = true;
      Send(p, net::CreateRoomMsg{"", kPlayersPerRoom, true, true}, net::Channel::kReliable);
    }
    // RunScenario enters kJoin only after each leader is in its room, so there are enough places
    // before the first random join goes out.
    if (phase >= Phase::kJoin && !p.leader && !p.asked) {
      p.asked = true;
      Send(p, net::JoinRandomRoomMsg{}, net::Channel::kReliable);
    }
    if (phase >= Phase::kSpawn && p.inRoom && !p.spawned) {
      p.spawned = true;
      // Counts requests sent, not confirmed, which is why RunScenario still pauses after this
      // count is complete.
      spawned_.fetch_add(1);
      p.view = p.actor * net::kViewIdsPerActor + 1;
      Send(p,
           net::InstantiateMsg{p.view, "Duskwater/Player", false, {}, {},
                               {int32_t{0}, int32_t{0}, int32_t{100}, std::string("bench"), p.userId}},
           net::Channel::kReliable);
    }
  }

  // Sends whatever is due, at most one state and one burst per pass, so a delayed client catches
  // up over the following passes. An offset of 20 ms gives states at about 20, 87 and 153 ms. Raw
  // clients keep view 0, which the relay does not look at.
  void Traffic(LoadPeer& p, int64_t now, int64_t start) {
    if (target_ == Target::kRooms && !p.spawned) return;
    if (now - start >= p.nextSend) {
      p.nextSend += static_cast<int64_t>(1e9 / kStreamHz);
      // Stamped here instead of reusing now, so the time spent on earlier clients in this pass
      // does not count as relay latency.
      int64_t ts = NowNs();
      std::vector<float> floats(kStreamFloats);
      for (size_t i = 0; i < kStreamFloats; ++i) floats[i] = static_cast<float>(p.seq) * 0.01f + static_cast<float>(i);
      // The layout carries 32-bit ints, so the timestamp travels as a high and a low half:
      // 5,000,000,000 ns becomes 1 and 705,032,704. Receive joins them again.
      net::StreamMsg m{{{p.view, ++p.seq, std::move(floats),
                         {static_cast<int32_t>(ts >> 32), static_cast<int32_t>(ts & 0xFFFFFFFF)}}}};
      Send(p, m, net::Channel::kStream);
      if (measuring_.load(std::memory_order_relaxed)) sentStates_.fetch_add(1, std::memory_order_relaxed);
    }
    // Both targets get the same four reliable calls, so their packet loads stay comparable.
    if (now - start >= p.nextBurst) {
      p.nextBurst += static_cast<int64_t>(kBurstEverySeconds * 1e9);
      Send(p, net::CallMsg{p.view, "StartJump", net::Delivery::kAll, 0, {}}, net::Channel::kReliable);
      Send(p, net::CallMsg{p.view, "StartAttack", net::Delivery::kAll, 0, {}}, net::Channel::kReliable);
      Send(p, net::CallMsg{p.view, "ApplyFireBall", net::Delivery::kAll, 0, {int32_t{36}}}, net::Channel::kReliable);
      Send(p, net::CallMsg{p.view, "DoDamage", net::Delivery::kAllViaServer, 0, {int32_t{9}, p.view, p.view}},
           net::Channel::kReliable);
    }
  }

  // The relay passes on what clients sent, so raw clients decode client messages and room clients
  // decode server messages. states points into the decoded member and is valid only until the next
  // Decode.
  void Receive(LoadPeer& p, const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    const std::vector<net::ViewState>* states = nullptr;
    if (target_ == Target::kRaw) {
      if (net::Decode(bytes, clientMsg_) != net::NetError::kNone) return;
      if (auto* s = std::get_if<net::StreamMsg>(&clientMsg_)) states = &s->states;
    } else {
      if (net::Decode(bytes, serverMsg_) != net::NetError::kNone) return;
      std::visit(
          [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, net::WelcomeMsg>) {
              // Setup acts on this flag on the same pass or a later one; the user id is kept for
              // the arguments of the character's creation.
              p.welcomed = true;
              p.userId = m.userId;
              welcomed_.fetch_add(1);
            } else if constexpr (std::is_same_v<T, net::JoinedRoomMsg>) {
              p.inRoom = true;
              p.actor = m.localActor;
              inRoom_.fetch_add(1);
              if (p.leader) leadersInRoom_.fetch_add(1);
            } else if constexpr (std::is_same_v<T, net::StateBatchMsg>) {
              states = &m.states;
            } else if constexpr (std::is_same_v<T, net::ErrorMsg> || std::is_same_v<T, net::JoinFailedMsg>) {
              // Counted in every phase, so a refusal during set-up also shows in the result.
              errors_.fetch_add(1, std::memory_order_relaxed);
            }
          },
          serverMsg_);
    }
    // The set-up handling above must run regardless of measuring; only the counts and latencies
    // below are limited to the measured window.
    if (!measuring_.load(std::memory_order_relaxed)) return;
    received_.fetch_add(1, std::memory_order_relaxed);
    if (!states) return;
    int64_t now = NowNs();
    for (const net::ViewState& s : *states) {
      if (s.ints.size() != 2) continue;
      // The low half goes through uint32_t because a negative int32 would otherwise be
      // sign-extended and overwrite the high half with ones.
      int64_t sent = (static_cast<int64_t>(s.ints[0]) << 32) | static_cast<uint32_t>(s.ints[1]);
      // Collected without a lock; Run hands the batch over at the end of the pass.
      local_.push_back(static_cast<double>(now - sent) * 1e-6);
    }
  }

  // Each pass opens at most one connection, handles all ready events, lets each client send what
  // is due, flushes, and publishes the latencies. Everything that touches the host or the clients
  // happens on this thread until the destructor joins it.
  void Run() {
    int64_t start = 0;
    size_t nextConnect = 0;
    while (phase_.load() != Phase::kStop) {
      // Read once, so that all clients in a pass act on the same phase.
      Phase phase = phase_.load();
      // Clients arrive over a moment rather than in one burst, as players do.
      for (int k = 0; k < 1 && nextConnect < peers_.size(); ++k, ++nextConnect) {
        LoadPeer& p = peers_[nextConnect];
        p.peer = enet_host_connect(host_, &address_, net::kChannelCount, 0);
        // Lets the event loop below get from an ENet peer back to its client.
        p.peer->data = &p;
      }
      ENetEvent ev;
      int r = enet_host_service(host_, &ev, 1);
      while (r > 0) {
        auto* p = static_cast<LoadPeer*>(ev.peer->data);
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
          p->connected = true;
          connected_.fetch_add(1);
          if (target_ == Target::kRooms) {
            Send(*p, net::HelloMsg{net::kProtocolVersion, "wildkin-bench", "2.0", "bench"}, net::Channel::kReliable);
          }
        } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
          disconnects_.fetch_add(1);
        } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
          Receive(*p, ev.packet->data, ev.packet->dataLength);
          // A received packet belongs to the receiver. Receive has finished with the bytes by now.
          enet_packet_destroy(ev.packet);
        }
        r = enet_host_service(host_, &ev, 0);
      }
      int64_t now = NowNs();
      // Each shard counts from its own first running pass, and the random offsets of its clients
      // are relative to this moment.
      if (phase == Phase::kRun && start == 0) start = now;
      for (LoadPeer& p : peers_) {
        Setup(p, phase);
        if (phase == Phase::kRun) Traffic(p, now, start);
      }
      enet_host_flush(host_);
      // Takes the lock at most once per pass instead of once for each state, and not at all when
      // nothing was measured.
      if (!local_.empty()) {
        std::lock_guard lock(mutex_);
        latenciesMs_.insert(latenciesMs_.end(), local_.begin(), local_.end());
        local_.clear();
      }
    }
  }

  Target target_;
  // This flag and the next belong to RunScenario, which declares them before the shards so that
  // they are destroyed after them.
  const std::atomic<Phase>& phase_;
  const std::atomic<bool>& measuring_;
  ENetHost* host_ = nullptr;
  ENetAddress address_{};
  std::vector<LoadPeer> peers_;
  std::thread thread_;
  net::Bytes buffer_;
  net::ClientMessage clientMsg_;
  net::ServerMessage serverMsg_;
  std::vector<double> local_;
  // Guards latenciesMs_ alone; local_ is used only by the shard's thread.
  std::mutex mutex_;
  std::vector<double> latenciesMs_;
  std::atomic<uint64_t> received_{0}, sentStates_{0}, errors_{0};
  std::atomic<int> disconnects_{0}, connected_{0}, welcomed_{0}, leadersInRoom_{0}, inRoom_{0}, spawned_{0};
};

// ---------------------------------------------------------------- one scenario

struct Result {
  int rooms = 0;
  bool ready = false;        // every client got into its room
  double serverInPerSec = 0;  // packets the server received
  double serverOutPerSec = 0; // packets it sent (one per recipient)
  double clientRecvPerSec = 0;
  double p50Ms = 0;
  double p99Ms = 0;
  double cpuCores = 0;        // service thread CPU seconds per second
  double delivered = 0;       // states received / states that should have been
  uint64_t errors = 0;
};

// Reorders the caller's vector instead of copying it, which is fine for repeated calls because the
// result does not depend on the order. With 1000 values, q 0.5 picks index 500.
double Percentile(std::vector<double>& v, double q) {
  if (v.empty()) return 0;
  size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

// Polls every 2 ms and tests the condition before the deadline, so something already true succeeds
// without waiting.
template <typename F>
bool WaitFor(F done, double seconds) {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Starts one server and the load for it, brings the clients up step by step, warms up, and
// measures between two snapshots of the server's counters. Returns with ready false if the set-up
// stalls; the server and the shards are gone when it returns.
Result RunScenario(Target target, int rooms, double seconds) {
  Result res;
  res.rooms = rooms;
  std::unique_ptr<rooms::InProcessServer> service;
  std::unique_ptr<RawRelay> relay;
  uint16_t port = 0;
  if (target == Target::kRooms) {
    rooms::InProcessServerOptions o;
    o.contracts = {&BenchContract()};
    o.timeouts = net::PeerTimeouts{};
    o.logLevel = rooms::LogLevel::kError;
    o.config.maxClientsPerAddress = 4000;  // every load client comes from loopback
    service = std::make_unique<rooms::InProcessServer>(o);
    port = service->port();
  } else {
    relay = std::make_unique<RawRelay>();
    port = relay->port();
  }

  std::atomic<Phase> phase{Phase::kConnect};
  std::atomic<bool> measuring{false};
  const int clients = rooms * kPlayersPerRoom;
  // One thread for each 120 clients, between 1 and 8: one room gives 1 shard, 640 rooms would give
  // 32 and are held to 8.
  const int shardCount = std::clamp(clients / 120, 1, 8);
  std::vector<std::unique_ptr<LoadShard>> shards;
  // Whole rooms per shard, so that a shard's leaders and their joiners are set up together.
  int perShard = (rooms + shardCount - 1) / shardCount * kPlayersPerRoom;
  // The last shard takes what is left. For 45 rooms there are 2 shards: the first takes 23 rooms
  // (138 clients), the second 22 (132).
  for (int first = 0; first < clients; first += perShard) {
    shards.push_back(std::make_unique<LoadShard>(target, port, first, std::min(perShard, clients - first), phase, measuring));
  }
  auto total = [&](auto count) {
    int n = 0;
    for (auto& s : shards) n += count(*s);
    return n;
  };
  // kStop has to come before the clear, because each shard's destructor joins a thread that ends
  // only in that phase.
  auto stop = [&] {
    phase.store(Phase::kStop);
    shards.clear();
  };

  if (target == Target::kRooms) {
    // Each phase starts once all clients have finished the one before. After a stall, ok
    // short-circuits the remaining waits, so a failed set-up costs one timeout and not four.
    bool ok = WaitFor([&] { return total([](LoadShard& s) { return s.welcomed(); }) == clients; }, 60);
    phase.store(Phase::kCreate);
    ok = ok && WaitFor([&] { return total([](LoadShard& s) { return s.leadersInRoom(); }) == rooms; }, 60);
    phase.store(Phase::kJoin);
    ok = ok && WaitFor([&] { return total([](LoadShard& s) { return s.inRoom(); }) == clients; }, 60);
    phase.store(Phase::kSpawn);
    ok = ok && WaitFor([&] { return total([](LoadShard& s) { return s.spawned(); }) == clients; }, 60);
    if (!ok) {
      std::printf("set-up stalled: disconnects %d, connected %d, welcomed %d, rooms %d, in rooms %d, spawned %d of %d\n",
                  total([](LoadShard& s) { return s.disconnects(); }), total([](LoadShard& s) { return s.connected(); }),
                  total([](LoadShard& s) { return s.welcomed(); }),
                  total([](LoadShard& s) { return s.leadersInRoom(); }),
                  total([](LoadShard& s) { return s.inRoom(); }), total([](LoadShard& s) { return s.spawned(); }), clients);
      stop();
      return res;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the creations reach everyone
  } else if (!WaitFor([&] { return total([](LoadShard& s) { return s.connected(); }) == clients; }, 30)) {
    stop();
    return res;
  }
  res.ready = true;

  phase.store(Phase::kRun);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // warm-up
  for (auto& s : shards) s->TakeLatencies();
  // Both servers count since they started, so only the difference between two readings describes
  // the measured window.
  auto inOut = [&] {
    if (service) return std::pair<uint64_t, uint64_t>(service->stats().packetsIn.load(), service->stats().packetsOut.load());
    return std::pair<uint64_t, uint64_t>(relay->packetsIn(), relay->packetsOut());
  };
  auto cpu = [&] { return service ? service->ThreadCpuSeconds() : relay->CpuSeconds(); };
  auto [in0, out0] = inOut();
  double cpu0 = cpu();
  auto t0 = Clock::now();
  measuring.store(true);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  measuring.store(false);
  // Uses the time that really passed, since the sleep can last longer than asked.
  double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  auto [in1, out1] = inOut();
  double cpu1 = cpu();

  std::vector<double> lat;
  uint64_t received = 0, sent = 0;
  for (auto& s : shards) {
    auto l = s->TakeLatencies();
    lat.insert(lat.end(), l.begin(), l.end());
    received += s->received();
    sent += s->sentStates();
    res.errors += s->errors();
  }
  // The shards hold the counters read above, so they can go only now.
  stop();
  res.serverInPerSec = static_cast<double>(in1 - in0) / wall;
  res.serverOutPerSec = static_cast<double>(out1 - out0) / wall;
  res.clientRecvPerSec = static_cast<double>(received) / wall;
  res.cpuCores = (cpu1 - cpu0) / wall;
  res.p50Ms = Percentile(lat, 0.50);
  res.p99Ms = Percentile(lat, 0.99);
  // Each state should reach the five others: 1000 sent and 4900 received give 4900 / 5000 = 0.98.
  // States in flight when the window opens or closes are counted on one side only, so the share
  // can be slightly off, even above 1.
  res.delivered = sent > 0 ? static_cast<double>(lat.size()) / static_cast<double>(sent * (kPlayersPerRoom - 1)) : 0;
  return res;
}

// Service CPU per packet it handled (received or sent): the cost that stays meaningful when the
// thread is saturated and both servers read one core.
double CpuPerMessageUs(const Result& r) {
  double msgs = r.serverInPerSec + r.serverOutPerSec;
  return msgs > 0 ? r.cpuCores / msgs * 1e6 : 0;
}

void Print(const char* who, const Result& r) {
  if (!r.ready) {
    std::printf("%-10s %6d rooms  setup did not complete\n", who, r.rooms);
    return;
  }
  std::printf("%-9s %4d rooms %5d clients  in %6.0f/s  out %7.0f/s  p50 %5.2f ms  p99 %6.2f ms  cpu %4.2f core "
              "%5.2f us/msg  delivered %5.1f%%%s\n",
              who, r.rooms, r.rooms * kPlayersPerRoom, r.serverInPerSec, r.serverOutPerSec, r.p50Ms, r.p99Ms, r.cpuCores,
              CpuPerMessageUs(r), 100 * r.delivered, r.errors ? "  (service errors!)" : "");
}

struct Pair {
  Result ours, raw;
};

Pair Measure(int rooms, double seconds) {
  // Braced initialisers are evaluated in order, so the room service has finished and shut down
  // before the relay starts, and the two do not compete for CPU.
  Pair p{RunScenario(Target::kRooms, rooms, seconds), RunScenario(Target::kRaw, rooms, seconds)};
  Print("rooms", p.ours);
  Print("raw-enet", p.raw);
  // Leaves out the ratios when a set-up failed or when a divisor from the relay is zero.
  if (p.ours.ready && p.raw.ready && p.raw.cpuCores > 0 && p.raw.p99Ms > 0) {
    std::printf("ratio     %4d rooms  cpu/msg %.2fx  p50 %.2fx  p99 %.2fx  (room service / raw ENet relay)\n", rooms,
                CpuPerMessageUs(p.ours) / CpuPerMessageUs(p.raw), p.ours.p50Ms / p.raw.p50Ms, p.ours.p99Ms / p.raw.p99Ms);
  }
  // Shows each step's lines as soon as it ends, even when the output goes to a pipe or a file.
  std::fflush(stdout);
  return p;
}

// The delivered share is checked too because a lost state leaves no latency: a server dropping
// most of its load could still show a low p99.
bool Holds(const Result& r) { return r.ready && r.p99Ms < kLatencyGoalMs && r.delivered > 0.95; }

}  // namespace

int main(int argc, char** argv) {
  int onlyRooms = 0;
  double seconds = 2;
  int maxRooms = 640;  // 3840 clients: ENet's peer limit per host is 4095
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--rooms" && i + 1 < argc) onlyRooms = std::atoi(argv[++i]);
    else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--max-rooms" && i + 1 < argc) maxRooms = std::atoi(argv[++i]);
    else if (a.rfind("--benchmark", 0) == 0) continue;  // ./bench passes Google Benchmark filters
    else {
      std::fprintf(stderr, "usage: wk_bench_rooms [--rooms N] [--seconds S] [--max-rooms N]\n");
      return 2;
    }
  }
  net::EnetRuntime enet;
  std::printf("rooms of %d clients, %zu floats + timestamp at %.0f Hz, 4 calls every %.0f s, loopback, %.0f s each\n",
              kPlayersPerRoom, kStreamFloats, kStreamHz, kBurstEverySeconds, seconds);
  // A given room count measures just that size and skips the search.
  if (onlyRooms > 0) {
    Measure(onlyRooms, seconds);
    return 0;
  }
  // Double until the goal breaks, then halve the gap.
  int good = 0, bad = 0;
  // Runs 1, 2, 4 and so on. With the default maximum of 640 the last step is 512, as 1024 is past
  // it.
  for (int n = 1; n <= maxRooms; n *= 2) {
    if (Holds(Measure(n, seconds).ours)) {
      good = n;
    } else {
      bad = n;
      break;
    }
  }
  // Nothing broke, but doubling stopped short of the maximum, so that size is tried as well: 640
  // after 512.
  if (bad == 0 && good < maxRooms) {
    if (Holds(Measure(maxRooms, seconds).ours)) good = maxRooms;
    else bad = maxRooms;
  }
  // good is the largest size seen to hold and bad one that broke. The search stops when the gap is
  // at most 2 or an eighth of good. From 128 and 256, if 192 breaks, 160 holds and 176 breaks, the
  // gap of 16 is under 20 and 160 is reported.
  while (bad > 0 && bad - good > std::max(2, good / 8)) {
    int mid = (good + bad) / 2;
    if (Holds(Measure(mid, seconds).ours)) good = mid;
    else bad = mid;
  }
  // bad stays 0 only if no tried size broke the goal, so the result is a lower bound.
  if (bad == 0) {
    std::printf("one core holds at least %d rooms (%d clients) with p99 relay latency under %.0f ms; "
                "the load generator's peer limit stops the search there\n",
                good, good * kPlayersPerRoom, kLatencyGoalMs);
  } else {
    std::printf("one core holds %d rooms (%d clients) with p99 relay latency under %.0f ms; %d rooms break it\n", good,
                good * kPlayersPerRoom, kLatencyGoalMs, bad);
  }
  return 0;
}
