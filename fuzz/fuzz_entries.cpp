/*
 * Holds the message codec and a whole room service to their promises for arbitrary input, aborting
 * at the first one broken. One path decodes the bytes as each message family and compares the
 * re-encoding with the input. The other drives a RoomService through a fixed opening, then through
 * framed steps taken from the input. Packets it sends come back through an outbox that decodes and
 * counts them. After each step the rooms are recounted from their views and buffered calls, and
 * the tallies must match the service's own counters.
 */
#include "fuzz_entries.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <span>
#include <string>

#include "multiplayer/message_contract.h"
#include "platform/net/message_codec.h"
#include "platform/net/wire_limits.h"
#include "room_service.h"

namespace wk::fuzz {
namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

template <typename Message>
void RoundTrip(std::span<const uint8_t> bytes) {
  Message m;
  // Bytes that do not decode are a normal outcome, not a broken property.
  if (net::Decode(bytes, m) != net::NetError::kNone) return;
  net::Bytes again;
  if (net::Encode(m, again) != net::NetError::kNone) Broken("a decoded message does not encode");
  // Sizes are compared first because std::equal reads as many input bytes as the new encoding has.
  if (again.size() != bytes.size() || !std::equal(again.begin(), again.end(), bytes.begin())) {
    Broken("encoding a decoded message gives other bytes");
  }
}

// Every packet the service sends must be one its clients can decode; it also counts what each
// peer is sent, so that one input's echo can be held to a bound.
class CheckingOutbox : public rooms::Outbox {
 public:
  void Send(std::span<const rooms::PeerId> to, std::span<const uint8_t> packet, net::Channel) override {
    net::ServerMessage m;
    if (net::Decode(packet, m) != net::NetError::kNone) Broken("the service sent a packet that does not decode");
    // Counts one per recipient, so a packet to three peers raises three counts; a peer seen for
    // the first time starts at zero.
    for (rooms::PeerId p : to) ++sent[p];
  }
  void Disconnect(rooms::PeerId, net::NetError) override {}
  std::map<rooms::PeerId, size_t> sent;
};

// Quotas small enough for the fuzzer to reach every one of them, and actor numbers that run out.
rooms::ServerConfig FuzzConfig() {
  rooms::ServerConfig c;
  c.maxRooms = 8;
  c.quotas.roomObjects = 6;
  c.quotas.objectsPerMember = 3;
  c.quotas.bufferedCallsPerMember = 3;
  c.quotas.sceneViewsPerMember = 4;
  c.quotas.destroyedSceneViews = 6;
  c.quotas.maxActorNumber = 5;
  c.userIdSalt = kFuzzUserIdSalt;
  return c;
}

// The most views and calls a room may hold, from the quotas alone.
size_t MaxRoomEntries(const rooms::ServerConfig& c, size_t members) {
  // With FuzzConfig's quotas and three members: 6 + 3 * (3 + 4) + 6 + 3 * 3 = 42.
  return c.quotas.roomObjects + members * (c.quotas.objectsPerMember + c.quotas.sceneViewsPerMember) +
         c.quotas.destroyedSceneViews + members * c.quotas.bufferedCallsPerMember;
}

// The rooms' state stays within the quotas, and what each member is charged with is what it holds.
void CheckRooms(const rooms::RoomService& service) {
  const rooms::ServerConfig& c = service.config();
  if (service.roomCount() > c.maxRooms || service.sessionCount() > c.maxClients) {
    Broken("more rooms or sessions than allowed");
  }
  for (const auto& [serial, room] : service.rooms()) {
    const auto& members = room->members();
    if (members.empty() || static_cast<int>(members.size()) > room->maxPlayers()) {
      Broken("a room is empty or over capacity");
    }
    std::set<int32_t> actors;
    for (const rooms::Member& m : members) {
      if (m.actor < 1 || m.actor > c.quotas.maxActorNumber || !actors.insert(m.actor).second) {
        Broken("actor numbers are out of range or repeated");
      }
    }
    // Tallies by actor number. A scene view counts for its present owner, any other member's
    // object for its creator, so handing an object over does not move its charge.
    std::map<int32_t, size_t> objects, sceneViews, buffered;
    std::map<std::pair<int32_t, int>, size_t> byKind;
    size_t roomObjects = 0;
    for (const rooms::LiveView* v : room->ViewsInCreationOrder()) {
      if (v->scene) {
        if (!actors.count(v->owner)) Broken("a scene view with state is held by no member");
        ++sceneViews[v->owner];
      } else if (v->roomObject) {
        ++roomObjects;
      } else {
        if (!actors.count(v->creator)) Broken("a member's object outlived it");
        ++objects[v->creator];
        ++byKind[{v->creator, v->kind}];
      }
    }
    std::set<std::pair<int32_t, std::string>> keys;
    for (const rooms::BufferedCall& b : room->buffered()) {
      if (!actors.count(b.sender)) Broken("a buffered call outlived its sender");
      if (!keys.insert({b.viewId, b.name}).second) Broken("two buffered calls on one view with one name");
      if (!room->IsLive(b.viewId)) Broken("a buffered call on a view that is gone");
      ++buffered[b.sender];
    }
    if (roomObjects != room->roomObjectCount() || roomObjects > c.quotas.roomObjects) Broken("room objects miscounted");
    if (room->destroyedSceneViews().size() > c.quotas.destroyedSceneViews) Broken("too many scene views destroyed");
    for (const rooms::Member& m : members) {
      // Indexing the tally gives zero for an actor without an entry, so a member that holds
      // nothing must also be charged nothing.
      if (m.objects != objects[m.actor] || m.objects > c.quotas.objectsPerMember) {
        Broken("a member's objects miscounted");
      }
      for (size_t k = 0; k < m.objectsByKind.size(); ++k) {
        size_t limit = room->contract().kind(static_cast<int>(k)).maxPerMember;
        // A limit of 0 means the kind has no cap of its own; the charge must still match the
        // tally.
        if (m.objectsByKind[k] != byKind[{m.actor, static_cast<int>(k)}] || (limit > 0 && m.objectsByKind[k] > limit)) {
          Broken("a member's objects of a kind miscounted or over their limit");
        }
      }
      if (m.bufferedCalls != buffered[m.actor] || m.bufferedCalls > c.quotas.bufferedCallsPerMember) {
        Broken("a member's buffered calls miscounted");
      }
      // Only a lower bound: a member may be charged for more scene views than the walk found, but
      // not for fewer.
      if (m.sceneViews < sceneViews[m.actor] || m.sceneViews > c.quotas.sceneViewsPerMember) {
        Broken("a member's scene views miscounted");
      }
    }
    // viewCount() is the room's own figure, so this total does not rest on the tallies above.
    if (room->viewCount() + room->buffered().size() + room->destroyedSceneViews().size() >
        MaxRoomEntries(c, members.size())) {
      Broken("a room holds more than its quotas allow");
    }
  }
}

// No input makes the service send one peer more than a newcomer's whole briefing and a few replies.
void CheckEcho(const CheckingOutbox& outbox, const rooms::ServerConfig& c) {
  // Sized for the fullest room the protocol permits, not the present one. With FuzzConfig's quotas
  // that is 16 + 6 + 6 = 28, plus 10 per player (3 objects, 4 scene views, 3 calls).
  const size_t most = 16 + MaxRoomEntries(c, net::kMaxRoomPlayers);
  for (const auto& [peer, count] : outbox.sent) {
    if (count > most) Broken("one input made the service send a peer more than a briefing");
  }
}

}  // namespace

void DecodeOne(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  RoundTrip<net::ClientMessage>(bytes);
  RoundTrip<net::ServerMessage>(bytes);
}

std::string FuzzUserId(uint64_t n) { return rooms::MakeUserId(kFuzzUserIdSalt, n); }

std::vector<uint8_t> FrameForService(const std::vector<std::pair<uint8_t, std::vector<uint8_t>>>& packets) {
  std::vector<uint8_t> out;
  for (const auto& [peer, bytes] : packets) {
    out.push_back(peer);
    // Length goes low byte first: 300 becomes 0x2C, 0x01. Two bytes hold at most 65535, so an item
    // must not be longer.
    out.push_back(static_cast<uint8_t>(bytes.size()));
    out.push_back(static_cast<uint8_t>(bytes.size() >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

void ServeOne(const uint8_t* data, size_t size) {
  static const rooms::Logger quiet(rooms::LogLevel::kError, [](rooms::LogLevel, std::string_view) {});
  CheckingOutbox outbox;
  const rooms::ServerConfig config = FuzzConfig();
  rooms::RoomService service({&MessageContract()}, config, outbox, quiet);
  // Time is a plain number moved only by the steps below, never read from a real clock, so a saved
  // input replays with the same times.
  double now = 1.0;
  auto packet = [&](rooms::PeerId peer, const net::ClientMessage& m) {
    net::Bytes b;
    net::Encode(m, b);
    service.OnPacket(peer, b, now);
  };
  for (rooms::PeerId p = 1; p <= 4; ++p) {
    service.OnConnect(p, now);
    packet(p, net::HelloMsg{net::kProtocolVersion, "fuzz", "2.0", "p" + std::to_string(p)});
  }
  // Peer 4 has said hello but is left without a room, so an input can bring it in later.
  packet(1, net::CreateRoomMsg{"", 6, true, true});
  packet(2, net::JoinRandomRoomMsg{});
  packet(3, net::JoinRandomRoomMsg{});

  size_t pos = 0;
  // A frame needs its three header bytes; one or two left over at the end are ignored.
  while (pos + 3 <= size) {
    uint8_t selector = data[pos];
    size_t len = data[pos + 1] | (static_cast<size_t>(data[pos + 2]) << 8);
    pos += 3;
    // A length past the end is cut to what remains, so any byte string is a playable session.
    len = std::min(len, size - pos);
    std::span<const uint8_t> bytes(data + pos, len);
    pos += len;
    outbox.sent.clear();
    // The remainder picks the action and, for 5 and 6, the quotient picks the peer: 12 gives 5 and
    // 12 / 7 % 4 + 1 = 2, so peer 2 disconnects. Actions 4 to 6 skip their payload.
    switch (selector % 7) {
      case 0: case 1: case 2: case 3: service.OnPacket(selector % 7 + 1, bytes, now); break;
      case 4: now += 0.25; service.Tick(now); break;
      case 5: service.OnDisconnect(selector / 7 % 4 + 1, now); break;
      case 6: service.OnConnect(selector / 7 % 4 + 1, now); break;
    }
    CheckRooms(service);
    CheckEcho(outbox, config);
    // Time moves on after every step, so a clock step adds 0.251 s in all.
    now += 0.001;
  }
  service.Shutdown();
}

}  // namespace wk::fuzz
