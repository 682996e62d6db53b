#pragma once
// The room service's log: one line per event worth telling an operator, at four levels.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wk::rooms {

enum class LogLevel { kError = 0, kWarn = 1, kInfo = 2, kDebug = 3 };

std::optional<LogLevel> ParseLogLevel(std::string_view text);
std::string_view LogLevelName(LogLevel level);

class Logger {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // Without a sink, lines go to stderr.
  explicit Logger(LogLevel level = LogLevel::kInfo, Sink sink = {});

  bool Enabled(LogLevel level) const { return level <= level_; }
  void Log(LogLevel level, std::string_view line) const;
  void SetLevel(LogLevel level) { level_ = level; }

 private:
  LogLevel level_;
  Sink sink_;
};

}  // namespace wk::rooms
