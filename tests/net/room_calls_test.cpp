// Remote calls to each delivery class and their ordering, and streamed state, with six clients
// in one room through the real service.
#include <algorithm>

#include "room_fixture.h"

namespace wk::test {
namespace {

using net::Delivery;
using net::NetError;

// Every test starts with six members in one room, each owning one player character that all six
// clients already see, so a test can call on a character at once. The two containers are indexed
// differently: room is in join order, so room[2] is actor 3, while character is keyed by actor
// number, so that actor's view is character[3].
class RemoteCalls : public RoomFixture {
 protected:
  void SetUp() override {
    room = FullRoom(6);
    for (TestPeer* p : room) {
      int32_t id = p->client.Instantiate("Duskwater/Player", {}, {}, PlayerData(p->client));
      ASSERT_NE(id, 0);
      character[p->actor()] = id;
    }
    // A client refuses a call on a view it has not heard of, so the tests may begin only when each
    // of the six has all six characters.
    ASSERT_TRUE(PumpUntil([&] {
      for (TestPeer* p : room) {
        if (p->client.views().size() != 6) return false;
      }
      return true;
    }));
  }
  size_t Count(TestPeer* p, const std::string& name) {
    auto names = p->events.CallNames();
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
  }
  std::vector<TestPeer*> room;
  std::map<int32_t, int32_t> character;  // actor -> its player character's view
};

TEST_F(RemoteCalls, AllRunsOnTheSenderInsideTheSendAndOnceOnEveryOther) {
  TestPeer* a = room[2];
  ASSERT_EQ(a->client.Rpc(character[3], "StartJump", Delivery::kAll, {}), NetError::kNone);
  ASSERT_EQ(a->events.calls.size(), 1u) << "ran before the send returned, with no poll";
  EXPECT_EQ(a->events.calls[0].sender, 3);
  ASSERT_TRUE(PumpUntil([&] {
    for (TestPeer* p : room) {
      if (Count(p, "StartJump") != 1) return false;
    }
    return true;
  }));
  // The wait above ends as soon as each count is one, so a second copy still on its way would go
  // unnoticed. The extra pumping gives it time to arrive before the counts are checked again.
  PumpFor(0.05);
  for (TestPeer* p : room) {
    EXPECT_EQ(Count(p, "StartJump"), 1u) << "actor " << p->actor();
    EXPECT_EQ(p->events.calls.back().sender, 3);
    EXPECT_EQ(p->events.calls.back().viewId, character[3]);
  }
}

TEST_F(RemoteCalls, OthersNeverReachTheSender) {
  room[0]->client.Rpc(character[1], "ShowJoinedRoomMessage", Delivery::kOthers, {std::string("玩家")});
  ASSERT_TRUE(PumpUntil([&] {
    for (int i = 1; i < 6; ++i) {
      if (Count(room[i], "ShowJoinedRoomMessage") != 1) return false;
    }
    return true;
  }));
  // The wait did not look at the sender, whose unwanted echo could come in after the others had
  // their copies.
  PumpFor(0.05);
  EXPECT_EQ(Count(room[0], "ShowJoinedRoomMessage"), 0u);
  EXPECT_EQ(std::get<std::string>(room[4]->events.calls.back().args[0]), "玩家");
}

TEST_F(RemoteCalls, AllViaServerRunsEverywhereInOneOrderIncludingTheSender) {
  // Every member hits actor 1's character ten times at once.
  for (int n = 0; n < 10; ++n) {
    for (TestPeer* p : room) {
      int32_t attacker = character[p->actor()];
      // The round number goes in as the first argument, so the pair of sender and round identifies
      // each of the calls when the orders are compared later.
      ASSERT_EQ(p->client.Rpc(character[1], "DoDamage", Delivery::kAllViaServer,
                              {int32_t{n}, attacker, attacker}),
                NetError::kNone);
    }
  }
  // Nothing has been polled since the sends, so a call recorded here could only have run locally.
  EXPECT_TRUE(room[3]->events.calls.empty()) << "the sender waits for the service's echo";
  ASSERT_TRUE(PumpUntil([&] {
    for (TestPeer* p : room) {
      // Six senders times ten rounds make 60 calls for each member, the senders' own included.
      if (Count(p, "DoDamage") != 60) return false;
    }
    return true;
  }));
  auto order = [](TestPeer* p) {
    std::vector<std::pair<int32_t, int32_t>> seq;
    // std::get throws when the first argument is not an int32_t, so this works only while DoDamage
    // is the one call recorded.
    for (const auto& c : p->events.calls) seq.emplace_back(c.sender, std::get<int32_t>(c.args[0]));
    return seq;
  };
  // Any member would do as the reference: if all six equal it, they equal each other.
  auto reference = order(room[0]);
  for (TestPeer* p : room) EXPECT_EQ(order(p), reference) << "actor " << p->actor();
  // Each sender's own calls keep the order it sent them in.
  for (int32_t sender = 1; sender <= 6; ++sender) {
    int expected = 0;
    // Walks the merged order once per sender and skips the rest. For sender 3 the rounds must read
    // 0, 1, 2 up to 9, so a swapped pair shows up as a mismatch with the running count.
    for (auto [s, n] : reference) {
      if (s == sender) {
        EXPECT_EQ(n, expected++);
      }
    }
  }
}

TEST_F(RemoteCalls, OnePlayerReachesOnlyTheNamedActor) {
  // The master briefs actor 4 on actor 2's character.
  ASSERT_EQ(room[0]->client.RpcTo(character[2], "UpdateMyState", 4, {int32_t{3}, Vector3{1, 2, 3}}), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return Count(room[3], "UpdateMyState") == 1; }));
  // Actor 4 may have its copy before a stray one reaches somebody else, so the zero counts are
  // checked only after a pause.
  PumpFor(0.05);
  for (TestPeer* p : room) EXPECT_EQ(Count(p, "UpdateMyState"), p->actor() == 4 ? 1u : 0u) << "actor " << p->actor();
  const auto& c = room[3]->events.calls.back();
  EXPECT_EQ(c.sender, 1);
  EXPECT_EQ(std::get<Vector3>(c.args[1]), (Vector3{1, 2, 3}));
  // Actor 9 is not among the six, and the client says so in the return value without asking the
  // service.
  EXPECT_EQ(room[0]->client.RpcTo(character[2], "UpdateMyState", 9, {int32_t{3}, Vector3{}}), NetError::kUnknownTarget);
}

TEST_F(RemoteCalls, OneSendersCallsArriveInItsOrderWhateverTheirClass) {
  TestPeer* a = room[1];
  int32_t v = character[2];
  // The kAll call has to come first for the sender's list below to hold. It runs inside the send,
  // while the relayed calls wait for their echo, so placed after StartBurning it would overtake it
  // at the sender.
  a->client.Rpc(v, "StartJump", Delivery::kAll, {});
  a->client.Rpc(v, "ShowJoinedRoomMessage", Delivery::kOthers, {std::string("x")});
  a->client.Rpc(v, "StartBurning", Delivery::kAllViaServer, {});
  a->client.Rpc(v, "EnableTransformUpdate", Delivery::kAllViaServerBuffered, {});
  a->client.Rpc(v, "EndBurning", Delivery::kAllViaServer, {});
  const std::vector<std::string> expected{"StartJump", "ShowJoinedRoomMessage", "StartBurning",
                                          "EnableTransformUpdate", "EndBurning"};
  // The sender sees its own calls too, all but the one for the others: its echoes of the relayed
  // ones come back from the service, so they are waited for like everyone else's.
  const std::vector<std::string> ownEcho{"StartJump", "StartBurning", "EnableTransformUpdate", "EndBurning"};
  ASSERT_TRUE(PumpUntil([&] {
    for (TestPeer* p : room) {
      // The whole list is compared, so a missing, repeated or misplaced call keeps the condition
      // false until the deadline.
      if (p->events.CallNames(v) != (p == a ? ownEcho : expected)) return false;
    }
    return true;
  })) << "sender saw " << ::testing::PrintToString(a->events.CallNames(v));
}

TEST_F(RemoteCalls, TheClientRefusesWhatTheContractForbidsBeforeSending) {
  TestPeer* a = room[1];
  struct Case {
    const char* what;
    int32_t view;
    const char* name;
    Delivery delivery;
    net::NetValues args;
    NetError expected;
  };
  // All rows are sent by actor 2, whose own character is character[2]. Rpc takes no target actor,
  // so the kOnePlayer row ends in kWrongDelivery; the rule about the master is tested by RpcTo
  // after the loop.
  const Case cases[] = {
      {"unknown call", character[2], "Fly", Delivery::kAll, {}, NetError::kUnknownCall},
      {"wrong class", character[2], "StartJump", Delivery::kAllViaServer, {}, NetError::kWrongDelivery},
      {"someone else's view", character[3], "StartJump", Delivery::kAll, {}, NetError::kNotAllowed},
      {"master-only call", character[2], "UpdateMyState", Delivery::kOnePlayer, {}, NetError::kWrongDelivery},
      {"missing argument", character[2], "MakePlayerDie", Delivery::kAll, {int32_t{1}}, NetError::kBadArguments},
      {"unknown view", 999999, "StartJump", Delivery::kAll, {}, NetError::kUnknownView},
  };
  for (const Case& c : cases) EXPECT_EQ(a->client.Rpc(c.view, c.name, c.delivery, c.args), c.expected) << c.what;
  EXPECT_EQ(a->client.RpcTo(character[2], "UpdateMyState", 1, {int32_t{0}, Vector3{}}), NetError::kNotAllowed)
      << "only the master briefs";
  // Any member may tell the killer's character of its kill.
  EXPECT_EQ(a->client.Rpc(character[5], "IncrementMyKills", Delivery::kAll, {character[2], true}), NetError::kNone);
  // The refusals came back as return values. No error event may have been raised beside them.
  EXPECT_TRUE(a->events.errors.empty());
}

// Shares the setup of RemoteCalls, so each character's view is known everywhere before the first
// state is written.
class StreamedState : public RemoteCalls {};

TEST_F(StreamedState, OnlyTheOwnersLatestStateIsSentAndEveryOtherMemberGetsIt) {
  TestPeer* owner = room[2];
  int32_t v = character[3];
  // A player character's state is eleven floats; another length is refused as kBadStreamLayout.
  std::vector<float> state(11, 0.0f);
  auto allHave = [&](float x) {
    for (TestPeer* p : room) {
      const net::NetView* view = p->client.FindView(v);
      // Floats stay empty until a first state arrives, so that is tested before element 0 is read.
      // Comparing exactly is fine because the values are small whole numbers, which a float holds
      // without rounding.
      if (p != owner && (view->floats.empty() || view->floats[0] != x)) return false;
    }
    return true;
  };
  // Written many times between two polls: only the last one goes out.
  for (int frame = 1; frame <= 40; ++frame) {
    state[0] = static_cast<float>(frame);
    ASSERT_EQ(owner->client.WriteState(v, state), NetError::kNone);
  }
  ASSERT_TRUE(PumpUntil([&] { return allHave(40); }));
  for (TestPeer* p : room) {
    if (p == owner) continue;
    ASSERT_EQ(p->events.states.size(), 1u);
    EXPECT_EQ(p->events.states[0].sender, 3);
  }
  // Later writes follow with growing sequence numbers.
  for (int frame = 41; frame <= 43; ++frame) {
    state[0] = static_cast<float>(frame);
    owner->client.WriteState(v, state);
    // Each state must arrive everywhere before the next is written. Two writes between polls would
    // go out as one, and the count of four below would not be reached.
    ASSERT_TRUE(PumpUntil([&] { return allHave(static_cast<float>(frame)); }));
  }
  for (TestPeer* p : room) {
    if (p == owner) continue;
    const auto& got = p->events.states;
    // One state for frame 40, standing for the first forty writes, then one each for 41, 42 and
    // 43.
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 1; i < got.size(); ++i) EXPECT_GT(got[i].seq, got[i - 1].seq);
  }
  EXPECT_TRUE(owner->events.states.empty());
}

TEST_F(StreamedState, OnlyTheOwnerWritesAndOnlyInTheViewsLayout) {
  EXPECT_EQ(room[1]->client.WriteState(character[3], std::vector<float>(11, 0.0f)), NetError::kNotAllowed);
  EXPECT_EQ(room[2]->client.WriteState(character[3], std::vector<float>(7, 0.0f)), NetError::kBadStreamLayout);
  // The sender owns the view and the length is right, so only the NaN can be the cause of the
  // refusal.
  EXPECT_EQ(room[2]->client.WriteState(character[3], std::vector<float>(11, NAN)), NetError::kNonFinite);
}

TEST_F(StreamedState, ALatePacketNeverOverwritesANewerOne) {
  // A wire peer is used because the test has to choose the sequence numbers itself.
  WireClient& w = Wire();
  w.Send(net::JoinRandomRoomMsg{});
  // The room is full; make space for the wire peer.
  ASSERT_TRUE(PumpUntil([&] { return w.Last<net::JoinFailedMsg>().has_value(); }));
  room[5]->client.LeaveRoom();
  // The place must be seen to be free before the second attempt, or the join could be refused
  // again.
  ASSERT_TRUE(PumpUntil([&] { return room[0]->client.players().size() == 5; }));
  w.Send(net::JoinRandomRoomMsg{});
  ASSERT_TRUE(PumpUntil([&] { return w.Last<net::JoinedRoomMsg>().has_value(); }));
  int32_t actor = w.Last<net::JoinedRoomMsg>()->localActor;
  int32_t view = actor * net::kViewIdsPerActor + 1;
  std::string userId = w.Last<net::WelcomeMsg>()->userId;
  w.Send(net::InstantiateMsg{view, "Emberpeak/Player", false, {}, {},
                             {int32_t{0}, int32_t{0}, int32_t{100}, std::string("w"), userId}});
  ASSERT_TRUE(PumpUntil([&] { return room[0]->client.FindView(view) != nullptr; }));

  auto state = [&](uint32_t seq) {
    std::vector<float> f(11, 0.0f);
    // The first float repeats the sequence number, so a recorded state can be told by its content.
    f[0] = static_cast<float>(seq);
    return net::StreamMsg{{{view, seq, f, {}}}};
  };
  auto seen = [&](float x) {
    // Searches everything ever delivered rather than the view's present state, so an old state
    // that was applied and then replaced would still be found.
    for (const auto& s : room[0]->events.states) {
      if (s.viewId == view && s.floats[0] == x) return true;
    }
    return false;
  };
  w.Send(state(5), net::Channel::kStream);
  ASSERT_TRUE(PumpUntil([&] { return seen(5); }));
  w.Send(state(3), net::Channel::kStream);  // sent after 5 but older
  w.Send(state(6), net::Channel::kStream);
  // State 6 was sent after 3 and marks the end of the batch, so no timed pause is needed before
  // looking for 3.
  ASSERT_TRUE(PumpUntil([&] { return seen(6); }));
  EXPECT_FALSE(seen(3));
  EXPECT_EQ(room[0]->client.FindView(view)->floats[0], 6.0f);
  // Sequence numbers compare across the wrap: 0xFFFFFFF0 is sixteen behind 0, so behind 6.
  w.Send(state(0xFFFFFFF0u), net::Channel::kStream);
  // A plain unsigned comparison would take 0xFFFFFFF0 as newer than 6 and then turn 7 away, and
  // the wait for 7 would time out.
  w.Send(state(7), net::Channel::kStream);
  ASSERT_TRUE(PumpUntil([&] { return seen(7); }));
  // A float cannot hold 0xFFFFFFF0 exactly and rounds it to 4294967296. The state was built with
  // the same cast, so the two would still match.
  EXPECT_FALSE(seen(static_cast<float>(0xFFFFFFF0u)));
}

}  // namespace
}  // namespace wk::test
