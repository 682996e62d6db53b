/*
 * Reads the command line into the server's options, one flag and its value at a time, and stops at
 * the first mistake with a message for the user. Options that are not given keep the values the
 * caller passed in.
 */
#include "server_options.h"

#include <charconv>
#include <optional>

namespace wk::rooms {
namespace {

// from_chars stops at the first character that does not fit, so the end check is what rejects
// "80x". A leading space or plus sign and a number too large for the type fail as well.
std::optional<long long> ParseInteger(const std::string& text, long long min, long long max) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return std::nullopt;
  return v;
}

}  // namespace

std::string ServerUsage() {
  return "usage: wildkin-rooms [--bind ADDR] [--port P] [--max-rooms N] [--max-clients N]\n"
         "                     [--max-clients-per-address N] [--log-level error|warn|info|debug]\n"
         "                     [--peer-timeout-ms MS]\n";
}

// On failure, flags before the faulty one have already been stored in `out`. A repeated flag
// overwrites its earlier value.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Parsing goes on after a help flag, so a later mistake still makes the call fail.
    if (flag == "--help" || flag == "-h") {
      out.help = true;
      continue;
    }
    // Names are checked before values, so an unknown flag at the end is reported as unknown, not
    // as lacking a value.
    if (flag != "--bind" && flag != "--port" && flag != "--max-rooms" && flag != "--max-clients" &&
        flag != "--max-clients-per-address" && flag != "--log-level" && flag != "--peer-timeout-ms") {
      error = "unknown flag " + flag;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return false;
    }
    // Whatever follows is taken as the value, even another flag: "--port --bind" complains about
    // the port.
    const std::string& value = args[++i];
    auto bad = [&](const std::string& what) {
      error = flag + ": " + what + ", got \"" + value + "\"";
      return false;
    };
    if (flag == "--bind") {
      if (value.empty()) return bad("expected an address");
      out.enet.bind = value;
    } else if (flag == "--port") {
      auto v = ParseInteger(value, 0, 65535);
      if (!v) return bad("expected a port 0-65535");
      out.enet.port = static_cast<uint16_t>(*v);
    } else if (flag == "--max-rooms") {
      auto v = ParseInteger(value, 1, 1000000);
      if (!v) return bad("expected a number of rooms 1-1000000");
      out.enet.config.maxRooms = static_cast<size_t>(*v);
    } else if (flag == "--max-clients") {
      auto v = ParseInteger(value, 1, 4000);
      if (!v) return bad("expected a number of clients 1-4000");
      out.enet.config.maxClients = static_cast<size_t>(*v);
    } else if (flag == "--max-clients-per-address") {
      auto v = ParseInteger(value, 1, 4000);
      if (!v) return bad("expected a number of clients 1-4000");
      out.enet.config.maxClientsPerAddress = static_cast<size_t>(*v);
    } else if (flag == "--log-level") {
      auto level = ParseLogLevel(value);
      if (!level) return bad("expected error, warn, info or debug");
      out.logLevel = *level;
    } else if (flag == "--peer-timeout-ms") {
      auto v = ParseInteger(value, 100, 600000);
      if (!v) return bad("expected milliseconds 100-600000");
      auto ms = static_cast<uint32_t>(*v);
      out.enet.timeouts.timeoutMaximumMs = ms;
      // The other two times only ever shrink to fit the new maximum: the minimum may not exceed
      // it, and pings come at least five times within it. 5000 ms caps the ping interval at 1000,
      // 100 ms at 20.
      out.enet.timeouts.timeoutMinimumMs = std::min(out.enet.timeouts.timeoutMinimumMs, ms);
      out.enet.timeouts.pingIntervalMs = std::min<uint32_t>(out.enet.timeouts.pingIntervalMs, std::max<uint32_t>(ms / 5, 20));
    }
  }
  return true;
}

}  // namespace wk::rooms
