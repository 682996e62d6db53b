// Handing snapshots from the main thread to the audio callback.
#include <gtest/gtest.h>

#include <thread>

#include "desktop/audio/snapshot_exchange.h"

namespace wk {
namespace {

// Two values are published before the second read, so 1 is skipped: the reader gets the latest
// value, not a queue of them.
TEST(SnapshotExchangeTest, ReaderGetsTheNewestPublishedValueAndKeepsItUntilANewOne) {
  SnapshotExchange<int> x;
  EXPECT_EQ(x.AcquireLatest(), 0) << "nothing published yet";
  x.back() = 1;
  x.Publish();
  x.back() = 2;
  x.Publish();
  EXPECT_EQ(x.AcquireLatest(), 2);
  EXPECT_EQ(x.AcquireLatest(), 2);
  x.back() = 3;
  EXPECT_EQ(x.AcquireLatest(), 2) << "unpublished writes are not seen";
  x.Publish();
  EXPECT_EQ(x.AcquireLatest(), 3);
}

TEST(SnapshotExchangeTest, WriterNeverWritesTheSlotTheReaderHolds) {
  SnapshotExchange<int> x;
  x.back() = 1;
  x.Publish();
  // The address is kept so that later publishes can be checked against the very slot the reader is
  // holding.
  const int* held = &x.AcquireLatest();
  for (int i = 2; i < 10; ++i) {
    EXPECT_NE(&x.back(), held);
    x.back() = i;
    x.Publish();
    EXPECT_EQ(*held, 1);
  }
}

struct Pair {
  long a = 0;
  long b = 0;  // always a + 1 once written
};

// The reader may miss values in between, but the last one stays the newest, so the loop ends at
// 20000.
TEST(SnapshotExchangeTest, ValuesArriveWholeAcrossThreads) {
  SnapshotExchange<Pair> x;
  std::thread writer([&] {
    for (long i = 1; i <= 20000; ++i) {
      x.back() = Pair{i, i + 1};
      x.Publish();
    }
  });
  long last = 0;
  bool torn = false;
  while (last < 20000) {
    const Pair& p = x.AcquireLatest();
    // The pair read before the first publish is 0 and 0, which does not follow the a + 1 rule and
    // is left out.
    if (p.a != 0 && p.b != p.a + 1) torn = true;
    if (p.a < last) torn = true;  // never older than what was seen
    last = p.a;
  }
  writer.join();
  EXPECT_FALSE(torn);
}

}  // namespace
}  // namespace wk
