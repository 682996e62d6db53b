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
