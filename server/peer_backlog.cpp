/*
 * Holds two queues for one recipient and a running cost for each, which Push and Pop keep equal to
 * the packets queued. TooSlow looks at the reliable cost alone.
 */
#include "peer_backlog.h"

#include <utility>

namespace wk::rooms {

size_t PeerBacklog::Push(Packet packet, net::Channel channel) {
  size_t cost = Cost(packet->size());
  if (channel == net::Channel::kReliable) {
    reliableBytes_ += cost;
    reliable_.push_back(std::move(packet));
    return 0;
  }
  streamBytes_ += cost;
  stream_.push_back(std::move(packet));
  size_t dropped = 0;
  // The newest state stays even if it exceeds the budget by itself.
  while (streamBytes_ > limits_.streamBytes && stream_.size() > 1) {
    streamBytes_ -= Cost(stream_.front()->size());
    stream_.pop_front();
    ++dropped;
  }
  return dropped;
}

bool PeerBacklog::Pop(Packet* packet, net::Channel* channel) {
  std::deque<Packet>& from = !reliable_.empty() ? reliable_ : stream_;
  if (from.empty()) return false;
  *channel = &from == &reliable_ ? net::Channel::kReliable : net::Channel::kStream;
  *packet = std::move(from.front());
  // The front was moved out above, so its cost is read from the output packet.
  from.pop_front();
  (*channel == net::Channel::kReliable ? reliableBytes_ : streamBytes_) -= Cost((*packet)->size());
  return true;
}

bool PeerBacklog::TooSlow(double now) {
  if (reliableBytes_ > limits_.reliableHardBytes) return true;
  if (reliableBytes_ <= limits_.reliableBytes) {
    overBudgetSince_ = -1;
    return false;
  }
  // A negative value means the clock is stopped. With a grace of 5, a backlog over budget since 10
  // is too slow after 15.
  if (overBudgetSince_ < 0) overBudgetSince_ = now;
  return now - overBudgetSince_ > limits_.graceSeconds;
}

}  // namespace wk::rooms
