#pragma once
// Calls into the host application that wraps the game on a phone (its activity's methods by name,
// its share sheet). On the desktop there is no such host: every call is logged and answers that
// nothing was done. Tests read what was asked for.
#include <string>
#include <vector>

namespace wk {

class HostBridge {
 public:
  // Returns whether the host ran the method (never on the desktop).
  static bool CallActivityMethod(const std::string& method);
  // Shares a text through the platform's share sheet; returns whether it was shown.
  static bool ShareText(const std::string& text);

  static const std::vector<std::string>& calls() { return calls_; }
  static void ClearCalls() { calls_.clear(); }
  // Log lines go to stderr only when verbose (the desktop host has nothing to show).
  static inline bool verbose = false;

 private:
  static inline std::vector<std::string> calls_;
};

}  // namespace wk
