#pragma once
// The command line of wildkin-rooms.
#include <string>
#include <vector>

#include "enet_room_server.h"
#include "server_log.h"

namespace wk::rooms {

struct ServerOptions {
  EnetServerOptions enet;
  LogLevel logLevel = LogLevel::kInfo;
  bool help = false;
};

// Parses the arguments after the program name. False with a one-line `error` on a bad flag.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& out, std::string& error);
std::string ServerUsage();

}  // namespace wk::rooms
