// The master client is the member with the lowest actor number; when it goes, by leaving or by
// a dropped connection, the next one takes over and every member is told.
#include "room_fixture.h"

namespace wk::test {
namespace {

class MasterClient : public RoomFixture {};

// Checks without pumping, so the caller must first wait until the news has reached all the members
// passed in.
void ExpectMasterEverywhere(const std::vector<TestPeer*>& members, int32_t master) {
  for (TestPeer* p : members) {
    EXPECT_EQ(p->client.masterActor(), master) << "seen by actor " << p->actor();
    EXPECT_EQ(p->client.isMasterClient(), p->actor() == master);
  }
}

TEST_F(MasterClient, NextActorTakesOverWhenTheMasterLeaves) {
  auto room = FullRoom(6);
  ExpectMasterEverywhere(room, 1);
  room[0]->client.LeaveRoom();
  std::vector<TestPeer*> rest(room.begin() + 1, room.end());
  ASSERT_TRUE(PumpUntil([&] {
    for (TestPeer* p : rest) {
      if (p->client.players().size() != 5) return false;
    }
    return true;
  }));
  ExpectMasterEverywhere(rest, 2);
  // Exactly one entry: the change is reported once, and the master found on joining is not
  // reported as a change.
  for (TestPeer* p : rest) EXPECT_EQ(p->events.masters, (std::vector<int32_t>{2}));

  // A member that is not the master leaving changes nothing about the master.
  room[3]->client.LeaveRoom();
  ASSERT_TRUE(PumpUntil([&] { return room[1]->client.players().size() == 4; }));
  EXPECT_EQ(room[1]->events.masters.size(), 1u);
}

TEST_F(MasterClient, NextActorTakesOverWhenTheMastersConnectionDrops) {
  auto room = FullRoom(4);
  // The service gets no leave message here and must time the peer out. That takes up to the eight
  // seconds of kTestPeerTimeouts, which fits in PumpUntil's default of fifteen.
  room[0]->client.AbandonConnection();
  std::vector<TestPeer*> rest(room.begin() + 1, room.end());
  ASSERT_TRUE(PumpUntil([&] {
    for (TestPeer* p : rest) {
      if (p->client.masterActor() != 2) return false;
    }
    return true;
  })) << "the service should notice the silent peer within its timeout";
  ExpectMasterEverywhere(rest, 2);
  for (TestPeer* p : rest) {
    // The wait looked only at the master, so this also requires that the departure is known by the
    // time the new master is.
    ASSERT_EQ(p->events.left.size(), 1u);
    EXPECT_EQ(p->events.left[0].actor, 1);
  }
}

TEST_F(MasterClient, RoomObjectsFollowTheMasterAndTheLastMemberLeavingEndsTheRoom) {
  auto room = FullRoom(3);
  int32_t giant = room[0]->client.InstantiateRoomObject("GiantBosses/Giant_1", {1, 0, 1}, {}, {});
  ASSERT_NE(giant, 0);
  ASSERT_TRUE(PumpUntil([&] { return room[2]->client.FindView(giant) != nullptr; }));
  EXPECT_TRUE(room[0]->client.IsMine(giant));
  EXPECT_FALSE(room[1]->client.IsMine(giant));
  room[0]->client.LeaveRoom();
  ASSERT_TRUE(PumpUntil([&] { return room[1]->client.isMasterClient(); }));
  EXPECT_NE(room[1]->client.FindView(giant), nullptr) << "room objects survive their creator";
  EXPECT_TRUE(room[1]->client.IsMine(giant)) << "room objects are the new master's to run";
  // Actor 2 learning that it is master does not mean actor 3 has heard it yet, so each is waited
  // for separately.
  ASSERT_TRUE(PumpUntil([&] { return room[2]->client.masterActor() == 2; }));
  EXPECT_FALSE(room[2]->client.IsMine(giant));

  room[1]->client.LeaveRoom();
  room[2]->client.LeaveRoom();
  // The count is read from the service itself, since no client is left in the room to report on
  // it. Pumping goes on meanwhile so that both departures are sent.
  ASSERT_TRUE(PumpUntil([&] { return server->stats().rooms.load() == 0; }));
}

}  // namespace
}  // namespace wk::test
