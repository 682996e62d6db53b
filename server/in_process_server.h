#pragma once
// The real room service on a loopback ephemeral port, on a thread of the calling process: tests
// and benchmarks talk to it over the true wire.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "enet_room_server.h"
#include "platform/net/contract.h"
#include "server_log.h"

namespace wk::rooms {

struct InProcessServerOptions {
  net::PeerTimeouts timeouts = net::kQuickPeerTimeouts;
  ServerConfig config;
  std::vector<const net::Contract*> contracts;  // empty: the game's message contract
  LogLevel logLevel = LogLevel::kError;
  Logger::Sink logSink;  // empty: stderr
};

class InProcessServer {
 public:
  explicit InProcessServer(InProcessServerOptions options = {});
  ~InProcessServer();
  InProcessServer(const InProcessServer&) = delete;
  InProcessServer& operator=(const InProcessServer&) = delete;

  uint16_t port() const { return port_; }
  const ServiceStats& stats() const { return server_->stats(); }
  const TransportStats& transportStats() const { return server_->transportStats(); }
  // CPU time the service thread has used so far.
  double ThreadCpuSeconds() const;
  // Tells the clients and stops; also done by the destructor.
  void Stop();

 private:
  Logger log_;
  std::unique_ptr<EnetRoomServer> server_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  uint16_t port_ = 0;
};

}  // namespace wk::rooms
