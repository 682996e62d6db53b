#pragma once
// What the service's transport holds and has done about peers that send too much or take too
// little; readable from any thread.
#include <atomic>
#include <cstdint>

namespace wk::rooms {

struct TransportStats {
  std::atomic<uint64_t> backlogBytes{0};     // queued for every recipient, now
  std::atomic<uint64_t> peakPeerBacklog{0};  // the most one recipient ever had queued
  std::atomic<uint64_t> peakPeerWaiting{0};  // the most incoming data ENet ever held for one peer
  std::atomic<uint64_t> streamsDropped{0};   // stale streamed states dropped for slow recipients
  std::atomic<uint64_t> slowDropped{0};      // recipients disconnected for falling behind
  std::atomic<uint64_t> oversizeDropped{0};  // senders disconnected for announcing oversize packets
};

}  // namespace wk::rooms
