#pragma once
// SnapshotExchange: hands the newest value from one writer thread to one reader thread without
// locks or allocation (a triple buffer). The writer fills back() and publishes it; the reader
// takes the newest published value, or keeps the one it has when nothing new came. Neither side
// ever touches the slot the other is using, so the writer may also release what its slot held
// (a clip's last reference goes on the writer's thread, never the reader's).
#include <array>
#include <atomic>
#include <cstdint>

namespace wk {

template <typename T>
class SnapshotExchange {
 public:
  // Writer side.
  T& back() { return slots_[back_]; }
  void Publish() { back_ = middle_.exchange(static_cast<uint8_t>(back_ | kFresh), std::memory_order_acq_rel) & kIndex; }

  // Reader side.
  const T& AcquireLatest() {
    if (middle_.load(std::memory_order_acquire) & kFresh) {
      front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
    }
    return slots_[front_];
  }

 private:
  static constexpr uint8_t kIndex = 0x3;
  static constexpr uint8_t kFresh = 0x4;
  std::array<T, 3> slots_{};
  std::atomic<uint8_t> middle_{1};
  uint8_t back_ = 0;   // writer's
  uint8_t front_ = 2;  // reader's
};

}  // namespace wk
