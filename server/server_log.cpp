/*
 * Converts log levels to and from their names and writes each line that passes the level to the
 * sink, or to stderr if there is none.
 */
#include "server_log.h"

#include <cstdio>
#include <utility>

namespace wk::rooms {

// Matches whole lowercase names only: "INFO" or an empty text gives nullopt, and the caller
// reports it.
std::optional<LogLevel> ParseLogLevel(std::string_view text) {
  if (text == "error") return LogLevel::kError;
  if (text == "warn") return LogLevel::kWarn;
  if (text == "info") return LogLevel::kInfo;
  if (text == "debug") return LogLevel::kDebug;
  return std::nullopt;
}

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kError: return "error";
    case LogLevel::kWarn: return "warn";
    case LogLevel::kInfo: return "info";
    case LogLevel::kDebug: return "debug";
  }
  return "?";
}

Logger::Logger(LogLevel level, Sink sink) : level_(level), sink_(std::move(sink)) {}

void Logger::Log(LogLevel level, std::string_view line) const {
  if (!Enabled(level)) return;
  if (sink_) {
    sink_(level, line);
    return;
  }
  // Lengths are passed explicitly because a string_view need not end in a null character.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
               static_cast<int>(line.size()), line.data());
}

}  // namespace wk::rooms
