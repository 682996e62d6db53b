#pragma once
// Counters the service keeps for operators and benchmarks; readable from any thread.
#include <atomic>
#include <cstdint>

namespace wk::rooms {

struct ServiceStats {
  std::atomic<uint64_t> packetsIn{0};
  std::atomic<uint64_t> bytesIn{0};
  std::atomic<uint64_t> packetsOut{0};  // one per recipient
  std::atomic<uint64_t> rejected{0};
  std::atomic<uint64_t> rateLimited{0};
  std::atomic<uint64_t> callsRelayed{0};
  std::atomic<uint64_t> statesRelayed{0};
  std::atomic<uint32_t> clients{0};
  std::atomic<uint32_t> rooms{0};
  // Views, buffered calls and destroyed scene views all rooms hold, counted a few times a second.
  std::atomic<uint64_t> roomEntries{0};
};

}  // namespace wk::rooms
