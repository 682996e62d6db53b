#pragma once
// What the service has queued for one recipient that ENet has not been given yet: reliable
// packets in order, and streamed states. A recipient that takes its traffic as fast as it comes
// never has anything here; one that falls behind loses its oldest streamed states first (the next
// ones supersede them) and is judged too slow once its reliable backlog stays over budget.
#include <cstddef>
#include <deque>
#include <memory>

#include "platform/net/byte_writer.h"
#include "platform/net/wire_limits.h"
#include "server_config.h"

namespace wk::rooms {

class PeerBacklog {
 public:
  using Packet = std::shared_ptr<const net::Bytes>;
  // What a queued packet costs besides its bytes (ENet's command and our bookkeeping), so that a
  // flood of tiny packets is charged for what it holds.
  static constexpr size_t kPacketOverhead = 48;
  static size_t Cost(size_t bytes) { return bytes + kPacketOverhead; }

  explicit PeerBacklog(const BacklogLimits& limits) : limits_(limits) {}

  // Queues a packet; returns how many streamed states were dropped to keep within their budget.
  size_t Push(Packet packet, net::Channel channel);
  // The next packet to hand over: reliable ones first, then streamed states oldest first.
  bool Pop(Packet* packet, net::Channel* channel);
  bool empty() const { return reliable_.empty() && stream_.empty(); }
  size_t reliableBytes() const { return reliableBytes_; }
  size_t bytes() const { return reliableBytes_ + streamBytes_; }

  // True once the recipient fell too far behind: its reliable backlog is over the hard limit, or
  // has been over budget for longer than the grace period. Call it as time passes.
  bool TooSlow(double now);

 private:
  BacklogLimits limits_;
  std::deque<Packet> reliable_;
  std::deque<Packet> stream_;
  size_t reliableBytes_ = 0;
  size_t streamBytes_ = 0;
  double overBudgetSince_ = -1;
};

}  // namespace wk::rooms
