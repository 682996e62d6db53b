/*
 * Runs a room server on a second thread of this process, on a loopback port the system picks. The
 * constructor binds before it starts the thread, so a failed bind is thrown to the caller and the
 * port is known on return. Stop raises the flag the server loop polls, then waits for its
 * shutdown.
 */
#include "in_process_server.h"

#include <pthread.h>
#include <time.h>

#include <stdexcept>

#include "multiplayer/message_contract.h"

namespace wk::rooms {

InProcessServer::InProcessServer(InProcessServerOptions options) : log_(options.logLevel, options.logSink) {
  if (options.contracts.empty()) options.contracts.push_back(&MessageContract());
  EnetServerOptions enet;
  enet.bind = "127.0.0.1";
  enet.port = 0;
  enet.timeouts = options.timeouts;
  enet.config = options.config;
  server_ = std::make_unique<EnetRoomServer>(enet, options.contracts, log_);
  std::string error;
  if (!server_->Open(&error)) throw std::runtime_error("in-process room service: " + error);
  port_ = server_->port();
  thread_ = std::thread([this] { server_->Run(stop_); });
}

InProcessServer::~InProcessServer() { Stop(); }

void InProcessServer::Stop() {
  stop_.store(true);
  // After the first join the thread is no longer joinable, so the destructor may follow an
  // explicit Stop.
  if (thread_.joinable()) thread_.join();
}

double InProcessServer::ThreadCpuSeconds() const {
  clockid_t clock;
  timespec ts{};
  if (!thread_.joinable()) return 0;
  if (pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &clock) != 0) return 0;
  if (clock_gettime(clock, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace wk::rooms
