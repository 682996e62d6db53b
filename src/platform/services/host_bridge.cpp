/*
 * Records host requests in one shared list in call order, whether or not logging is on, and
 * answers false.
 */
#include "platform/services/host_bridge.h"

#include <cstdio>

namespace wk {

bool HostBridge::CallActivityMethod(const std::string& method) {
  calls_.push_back(method);
  if (verbose) std::fprintf(stderr, "wildkin: host call %s (no host on this platform)\n", method.c_str());
  return false;
}

bool HostBridge::ShareText(const std::string& text) {
  // The prefix marks shared texts in the list: sharing "hi" is recorded as "Share:hi".
  calls_.push_back("Share:" + text);
  if (verbose) std::fprintf(stderr, "wildkin: share \"%s\" (no share sheet on this platform)\n", text.c_str());
  return false;
}

}  // namespace wk
