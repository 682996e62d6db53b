// Networked objects: instantiation with creation data, room and scene views, network destroy,
// what a late joiner is given, what a leaver takes with it, and ownership takeover.
#include "room_fixture.h"

namespace wk::test {
namespace {

using net::Delivery;
using net::NetError;

// Two helpers shared by the tests below. In a room from FullRoom, room[i] is actor i + 1, which is
// why an object spawned by room[1] has owner 2 and one taken by room[2] has owner 3. room[0] is
// the master and acts for whatever the room owns.
class NetworkedObjects : public RoomFixture {
 protected:
  // Uses EXPECT because a gtest ASSERT can't return from a function that has a return value. After
  // a failed spawn the id still goes back to the test, which carries on.
  int32_t SpawnPlayer(TestPeer& p) {
    NetError e = NetError::kNone;
    int32_t id = p.client.Instantiate("Duskwater/Player", {1, 2, 3}, {}, PlayerData(p.client), &e);
    EXPECT_EQ(e, NetError::kNone);
    return id;
  }
  // Pumps until the listed members agree within a single pass, so one member seeing the view early
  // is not enough. With present set to false it waits for the view to be gone from them. The
  // result must be asserted by the caller, since a timeout here is just a false.
  bool AllSee(const std::vector<TestPeer*>& members, int32_t viewId, bool present = true) {
    return PumpUntil([&] {
      for (TestPeer* p : members) {
        if ((p->client.FindView(viewId) != nullptr) != present) return false;
      }
      return true;
    });
  }
};

TEST_F(NetworkedObjects, AnInstantiatedObjectReachesEveryMemberWithItsCreationData) {
  auto room = FullRoom(3);
  int32_t id = SpawnPlayer(*room[1]);
  // The creator is actor 2 and this is its first object: with blocks of 1000 ids, for example, the
  // id would be 2001.
  EXPECT_EQ(id, 2 * net::kViewIdsPerActor + 1) << "ids come from the creator's own block";
  // Checked before the test pumps again, so the creation event can't have waited for the service's
  // answer.
  ASSERT_EQ(room[1]->events.created.size(), 1u) << "the creator's copy exists at once";
  ASSERT_TRUE(AllSee(room, id));
  for (TestPeer* p : room) {
    const net::NetView* v = p->client.FindView(id);
    EXPECT_EQ(v->path, "Duskwater/Player");
    EXPECT_EQ(v->kind, kPlayerCharacterViewKind);
    EXPECT_EQ(v->owner, 2);
    EXPECT_EQ(v->creator, 2);
    EXPECT_EQ(v->position, (Vector3{1, 2, 3}));
    ASSERT_EQ(v->data.size(), 5u);
    EXPECT_EQ(std::get<std::string>(v->data[4]), room[1]->client.userId());
    // The expected value is itself a comparison: true for the creator, false for the other two.
    EXPECT_EQ(p->client.IsMine(id), p == room[1]);
  }
}

TEST_F(NetworkedObjects, ALateJoinerGetsEveryLiveObjectThenTheBufferedCallsInOrder) {
  auto room = FullRoom(2);
  // One step at a time, so that the service's order is the order written here.
  int32_t p2 = SpawnPlayer(*room[1]);
  // Without this wait the spawns of two different peers could reach the service in either order,
  // and the log compared at the end would vary.
  ASSERT_TRUE(AllSee(room, p2));
  int32_t p1 = SpawnPlayer(*room[0]);
  int32_t giant = room[0]->client.InstantiateRoomObject("GiantBosses/Giant_1", {}, {}, {});
  int32_t gone = room[0]->client.InstantiateRoomObject("NormalEnemies/Enemy_2", {}, {}, {});
  // The last of three creations sent by room[0]. Waiting for it covers the two before it, as one
  // sender's messages arrive in order.
  ASSERT_TRUE(AllSee(room, gone));
  ASSERT_EQ(room[1]->client.Rpc(p2, "EnableTransformUpdate", Delivery::kAllViaServerBuffered, {}), NetError::kNone);
  // Holds back actor 1's buffered call until actor 2's has come through the service, which fixes
  // their replay order.
  ASSERT_TRUE(PumpUntil([&] { return room[0]->events.calls.size() == 1; }));
  ASSERT_EQ(room[0]->client.Rpc(p1, "EnableTransformUpdate", Delivery::kAllViaServerBuffered, {}), NetError::kNone);
  // Unbuffered calls are not replayed.
  ASSERT_EQ(room[0]->client.Rpc(p1, "ShowJoinedRoomMessage", Delivery::kOthers, {std::string("a")}), NetError::kNone);
  ASSERT_EQ(room[0]->client.Destroy(gone), NetError::kNone);
  // Three calls reach room[1]: its own buffered one sent back by the service, the buffered one
  // from actor 1, and the unbuffered message meant for the others.
  ASSERT_TRUE(PumpUntil([&] { return room[1]->client.FindView(gone) == nullptr && room[1]->events.calls.size() == 3; }));

  TestPeer& late = InRandomRoom();
  ASSERT_TRUE(PumpUntil([&] { return late.events.calls.size() == 2; }));
  // Time for an unwanted third call or a creation of the destroyed object to show up before the
  // exact comparison.
  PumpFor(0.05);
  // Comparing the whole log checks order and absence together: creations come before calls, p2
  // before p1, and neither the destroyed enemy nor the unbuffered message appears.
  EXPECT_EQ(late.events.log,
            (std::vector<std::string>{"connected", "joined room", "created " + std::to_string(p2),
                                      "created " + std::to_string(p1), "created " + std::to_string(giant),
                                      "call EnableTransformUpdate from 2 on " + std::to_string(p2),
                                      "call EnableTransformUpdate from 1 on " + std::to_string(p1)}));
  EXPECT_EQ(late.client.FindView(giant)->owner, net::kRoomOwner);
  EXPECT_EQ(std::get<int32_t>(late.client.FindView(p2)->data[2]), 100);
}

TEST_F(NetworkedObjects, ALeaversObjectsAndBufferedCallsGoWhileRoomObjectsAndTakenViewsStay) {
  auto room = FullRoom(3);
  int32_t leaverPlayer = SpawnPlayer(*room[2]);
  int32_t stayerPlayer = SpawnPlayer(*room[1]);
  int32_t enemy = room[0]->client.InstantiateRoomObject("NormalEnemies/Enemy_1", {}, {}, {});
  ASSERT_TRUE(AllSee(room, enemy));
  ASSERT_TRUE(AllSee(room, leaverPlayer));
  room[2]->client.Rpc(leaverPlayer, "EnableTransformUpdate", Delivery::kAllViaServerBuffered, {});
  room[1]->client.Rpc(stayerPlayer, "EnableTransformUpdate", Delivery::kAllViaServerBuffered, {});
  room[2]->client.RequestOwnership(enemy);
  // Both buffered calls and the takeover must have gone through before actor 3 leaves, or there
  // would be nothing of its own to clean up.
  ASSERT_TRUE(PumpUntil([&] { return room[0]->client.FindView(enemy)->owner == 3 && room[0]->events.calls.size() == 2; }));

  room[2]->client.LeaveRoom();
  std::vector<TestPeer*> rest{room[0], room[1]};
  ASSERT_TRUE(AllSee(rest, leaverPlayer, false));
  ASSERT_TRUE(PumpUntil([&] { return room[1]->client.FindView(enemy)->owner == net::kRoomOwner; }));
  EXPECT_TRUE(room[0]->client.IsMine(enemy)) << "a view the leaver had taken returns to the room";
  EXPECT_NE(room[0]->client.FindView(stayerPlayer), nullptr);

  TestPeer& late = InRandomRoom();
  ASSERT_TRUE(PumpUntil([&] { return late.client.FindView(enemy) != nullptr && !late.events.calls.empty(); }));
  // The wait above ends at the first replayed call; this gives a second one time to arrive and
  // fail the check.
  PumpFor(0.05);
  EXPECT_EQ(late.client.FindView(leaverPlayer), nullptr);
  EXPECT_EQ(late.events.CallNames(), (std::vector<std::string>{"EnableTransformUpdate"}));
  EXPECT_EQ(late.events.calls[0].viewId, stayerPlayer) << "the leaver's buffered call went with it";
}

TEST_F(NetworkedObjects, OwnershipRacesEndTheSameOnEveryMemberAndTheLastGrantWins) {
  auto room = FullRoom(6);
  int32_t enemy = room[0]->client.InstantiateRoomObject("ClanEnemies/EnemyClan_3", {}, {}, {});
  ASSERT_TRUE(AllSee(room, enemy));
  for (int round = 0; round < 5; ++round) {
    // Grants are counted from zero in each round, so the wait for five can't be met by old ones.
    for (TestPeer* p : room) p->events.ownerChanges.clear();
    // Five different members that do not own it ask at once: each is granted once, in arrival order.
    int32_t before = room[0]->client.FindView(enemy)->owner;
    int asked = 0;
    for (TestPeer* p : room) {
      // In the first round the room owns the enemy, so no actor is skipped and actors 1 to 5 ask.
      // If actor 4 then ends up as owner, the next round skips it and 1, 2, 3, 5 and 6 ask.
      if (p->actor() == before || asked == 5) continue;
      ASSERT_EQ(p->client.RequestOwnership(enemy), NetError::kNone);
      ++asked;
    }
    // Five requests must give five owner changes on every member, the losers of the race included.
    ASSERT_TRUE(PumpUntil([&] {
      for (TestPeer* p : room) {
        if (p->events.ownerChanges.size() < 5) return false;
      }
      return true;
    }));
    // All members saw the same grants in the same order; the owner is the last one granted.
    for (TestPeer* p : room) {
      EXPECT_EQ(p->events.ownerChanges, room[0]->events.ownerChanges) << "actor " << p->actor();
      EXPECT_EQ(p->client.FindView(enemy)->owner, room[0]->events.ownerChanges.back().owner);
    }
    int32_t owner = room[0]->client.FindView(enemy)->owner;
    int mine = 0;
    for (TestPeer* p : room) mine += p->client.IsMine(enemy) ? 1 : 0;
    EXPECT_EQ(mine, 1) << "exactly one member runs the enemy, actor " << owner;
  }
}

TEST_F(NetworkedObjects, PlayerViewsCannotBeTakenOver) {
  auto room = FullRoom(2);
  int32_t p1 = SpawnPlayer(*room[0]);
  ASSERT_TRUE(AllSee(room, p1));
  EXPECT_EQ(room[1]->client.RequestOwnership(p1), NetError::kNotAllowed);
  // The client library has just refused the request locally, so a wire peer sends the same message
  // directly to test the service's own check.
  WireClient& w = Wire();
  w.Send(net::JoinRandomRoomMsg{});
  // Receiving the creation shows that the wire peer is in the room and that p1 was announced to
  // it.
  ASSERT_TRUE(PumpUntil([&] { return w.Last<net::ObjectCreatedMsg>().has_value(); }));
  w.Send(net::RequestOwnershipMsg{p1});
  ASSERT_TRUE(PumpUntil([&] { return w.HasError(NetError::kNotAllowed); }));
  PumpFor(0.05);
  EXPECT_EQ(room[1]->client.FindView(p1)->owner, 1);
  EXPECT_TRUE(room[1]->events.ownerChanges.empty());
}

TEST_F(NetworkedObjects, SceneViewsAreTakenOverAndDestroyedAndALateJoinerLearnsOfBoth) {
  auto room = FullRoom(3);
  for (TestPeer* p : room) {
    ASSERT_EQ(p->client.RegisterSceneView(5), NetError::kNone);
    ASSERT_EQ(p->client.RegisterSceneView(6), NetError::kNone);
  }
  EXPECT_TRUE(room[0]->client.IsMine(5)) << "the room owns scene views; its master acts for them";
  // Actor 2 is neither the master nor the owner yet; the same call succeeds below once it has
  // taken the view over.
  EXPECT_EQ(room[1]->client.Destroy(5), NetError::kNotAllowed);
  room[1]->client.RequestOwnership(5);
  room[2]->client.RequestOwnership(6);
  ASSERT_TRUE(PumpUntil([&] { return room[1]->client.IsMine(5) && room[2]->client.IsMine(6); }));
  ASSERT_EQ(room[1]->client.Destroy(5), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return room[0]->client.FindView(5) == nullptr && room[2]->client.FindView(5) == nullptr; }));

  TestPeer& late = InRandomRoom();
  // The first two log entries are "connected" and "joined room".
  ASSERT_TRUE(PumpUntil([&] { return late.events.log.size() >= 2; }));
  PumpFor(0.05);
  EXPECT_EQ(late.client.RegisterSceneView(5), NetError::kUnknownView) << "the eaten food is gone for newcomers too";
  ASSERT_EQ(late.client.RegisterSceneView(6), NetError::kNone);
  // The takeover happened before this peer joined, so registering the view has to pick up the
  // current owner instead of the room.
  EXPECT_EQ(late.client.FindView(6)->owner, 3);
}

TEST_F(NetworkedObjects, OnlyTheOwnerDestroysAndTheServiceHoldsThatLine) {
  auto room = FullRoom(2);
  int32_t p1 = SpawnPlayer(*room[0]);
  ASSERT_TRUE(AllSee(room, p1));
  EXPECT_EQ(room[1]->client.Destroy(p1), NetError::kNotAllowed);
  WireClient& w = Wire();
  w.Send(net::JoinRandomRoomMsg{});
  ASSERT_TRUE(PumpUntil([&] { return w.Last<net::ObjectCreatedMsg>().has_value(); }));
  w.Send(net::DestroyMsg{p1});
  ASSERT_TRUE(PumpUntil([&] { return w.HasError(NetError::kNotAllowed); }));
  EXPECT_NE(room[1]->client.FindView(p1), nullptr);
  ASSERT_EQ(room[0]->client.Destroy(p1), NetError::kNone);
  ASSERT_TRUE(AllSee(room, p1, false));
}

TEST_F(NetworkedObjects, AnObjectTheServiceRefusesIsTakenBackFromItsCreator) {
  // A client built with a resource the service does not know: its local checks pass, the
  // service's do not.
  static const net::Contract wider = [] {
    // Starts from a copy of the shared contract, so the extra resource is the sole difference
    // between this client and the service.
    net::Contract c = MessageContract();
    c.AddResource({"Test/Thing", false, kEnemyViewKind, net::ObjectScope::kPlayer, {}});
    return c;
  }();
  TestPeer& a = AddPeer(wider);
  net::ConnectSettings s;
  s.port = server->port();
  s.appId = kTestAppId;
  s.gameVersion = "2.0";
  ASSERT_EQ(a.client.Connect(s), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return a.client.isConnectedAndReady(); }));
  a.client.CreateRoom({"", 6, true, true});
  ASSERT_TRUE(PumpUntil([&] { return a.client.inRoom(); }));
  int32_t id = a.client.Instantiate("Test/Thing", {}, {}, {});
  ASSERT_NE(id, 0);
  // The creator's copy exists before the service has answered; the refusal then has to remove it
  // again.
  EXPECT_NE(a.client.FindView(id), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return a.client.FindView(id) == nullptr; }));
  EXPECT_EQ(a.events.destroyed, (std::vector<int32_t>{id}));
  ASSERT_EQ(a.events.errors.size(), 1u);
  EXPECT_EQ(a.events.errors[0].code, NetError::kBadResource);
  // The error carries the view id, which lets the creator tell which spawn was refused.
  EXPECT_EQ(a.events.errors[0].viewId, id);
}

TEST_F(NetworkedObjects, ADisconnectingClientLeavesAtOnceAndTakesItsObjects) {
  auto room = FullRoom(2);
  int32_t p2 = SpawnPlayer(*room[1]);
  ASSERT_TRUE(AllSee(room, p2));
  room[1]->client.Disconnect();
  ASSERT_TRUE(PumpUntil([&] { return !room[1]->events.disconnects.empty(); }));
  EXPECT_EQ(room[1]->events.disconnects[0], NetError::kClientRequest);
  EXPECT_EQ(room[1]->events.leftRoom, 1);
  ASSERT_TRUE(PumpUntil([&] { return room[0]->client.players().size() == 1; }));
  // Checked with no further wait: the leaver's object must be gone by the time the member count
  // drops.
  EXPECT_EQ(room[0]->client.FindView(p2), nullptr);
  EXPECT_EQ(room[0]->events.left.size(), 1u);
}

}  // namespace
}  // namespace wk::test
