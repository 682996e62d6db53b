/*
 * Exercises an event that calls its listeners in the order they were added and hands out a token
 * for taking one of them off again. Most of the checks concern a list that changes while it is
 * being raised: additions wait for the next raise, removals take effect at once, and a nested
 * raise works on the list as it stands by then.
 */
#include "platform/events/event.h"

#include <gtest/gtest.h>

namespace wk {
namespace {

TEST(EventTest, DuplicatesAreCalledAndRemoveDropsOneOccurrence) {
  Event<int> e;
  int sum = 0;
  auto add = [&](int v) { sum += v; };
  EventToken a = e.Add(add);
  e.Add(add);
  e.Raise(2);
  EXPECT_EQ(sum, 4);
  EXPECT_TRUE(e.Remove(a));
  EXPECT_FALSE(e.Remove(a));
  e.Raise(2);
  EXPECT_EQ(sum, 6);
}

TEST(EventTest, RaisingUsesASnapshotAndSkipsListenersRemovedMeanwhile) {
  Event<> e;
  std::vector<std::string> calls;
  // Captured by reference, so the first listener sees the real token once Add has returned it.
  EventToken second = 0;
  e.Add([&] {
    calls.push_back("first");
    e.Remove(second);
    e.Add([&] { calls.push_back("added"); });
  });
  second = e.Add([&] { calls.push_back("second"); });
  e.Raise();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, AListenerMayGrowTheListAndRaiseAgainWhileItRuns) {
  Event<int> e;
  std::vector<int> calls;
  EventToken self = 0;
  self = e.Add([&](int depth) {
    calls.push_back(depth);
    if (depth > 0) return;
    // Enough additions to move the list's storage while this listener is still running.
    for (int i = 0; i < 100; ++i) e.Add([&calls](int d) { calls.push_back(100 + d); });
    e.Raise(1);  // a nested raise sees the listeners as they are now
    EXPECT_TRUE(e.Remove(self));
    calls.push_back(-1);
  });
  e.Raise(0);
  // One outer call, one nested call of the same listener, 100 added listeners called with 1, and
  // the closing -1 make 103.
  ASSERT_EQ(calls.size(), 103u);
  EXPECT_EQ(calls[0], 0);
  EXPECT_EQ(calls[1], 1) << "the nested raise calls the running listener again";
  EXPECT_EQ(calls[2], 101);
  EXPECT_EQ(calls.back(), -1);
  EXPECT_EQ(e.size(), 100u);
  calls.clear();
  e.Raise(2);
  EXPECT_EQ(calls, std::vector<int>(100, 102)) << "the removed listener is gone, the added ones stay";
}

TEST(EventTest, OneShotListenerRemovesItselfWhenCalled) {
  Event<float> e;
  int calls = 0;
  e.AddOnce([&](float) { ++calls; });
  e.Raise(1.0f);
  e.Raise(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(e.empty());
}

}  // namespace
}  // namespace wk
