// wildkin-rooms: the realtime room service of the online game.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "enet_room_server.h"
#include "multiplayer/message_contract.h"
#include "server_options.h"

namespace {
// The server loop polls this, so the handler needs to do no more than store a flag.
std::atomic<bool> gStop{false};
void OnSignal(int) { gStop.store(true); }
}  // namespace

int main(int argc, char** argv) {
  using namespace wk::rooms;
  std::vector<std::string> args(argv + 1, argv + argc);
  ServerOptions options;
  std::string error;
  // A bad command line exits with 2 and a failed Open with 1, so a calling script can tell them
  // apart.
  if (!ParseServerOptions(args, options, error)) {
    std::fprintf(stderr, "wildkin-rooms: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(ServerUsage().c_str(), stdout);
    return 0;
  }
  Logger log(options.logLevel);
  EnetRoomServer server(options.enet, {&wk::MessageContract()}, log);
  if (!server.Open(&error)) {
    std::fprintf(stderr, "wildkin-rooms: %s\n", error.c_str());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("listening on %s:%u\n", server.boundAddress().c_str(), static_cast<unsigned>(server.port()));
  // Piped output is usually block-buffered; without the flush a parent waiting for the port would
  // see nothing while Run blocks.
  std::fflush(stdout);
  server.Run(gStop);
  return 0;
}
