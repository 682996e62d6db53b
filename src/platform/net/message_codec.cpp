/*
 * Turns client and server messages into packets and back. A packet is one opcode byte, the first
 * opcode of its direction plus the message's index in its variant, followed by the fields in the
 * order its Fields overload names them. Encode visits the variant with a WriteIo; Decode emplaces
 * the alternative the opcode selects and fills it through a ReadIo. Errors gather in the reader or
 * writer and are looked at once at the end, so the Fields overloads need no checks. Reordering a
 * variant or a field changes the wire format.
 */
#include "platform/net/message_codec.h"

#include <type_traits>
#include <utility>

#include "platform/net/byte_reader.h"
#include "platform/net/wire_limits.h"

namespace wk::net {
namespace {

// One description of each message's fields serves both directions: Fields(io, msg) reads into or
// writes from `msg` depending on the io adapter, so encoder and decoder cannot drift apart. The
// writer is handed a const message cast to non-const; it never modifies it.
class WriteIo {
 public:
  explicit WriteIo(Bytes& out) : w_(out) {}
  void U8(uint8_t& v) { w_.U8(v); }
  void U16(uint16_t& v) { w_.U16(v); }
  void U32(uint32_t& v) { w_.U32(v); }
  void I32(int32_t& v) { w_.I32(v); }
  void Bool(bool& v) { w_.Bool(v); }
  void F32(float& v) { w_.F32(v); }
  void Text(std::string& s, size_t max) { w_.Text(s, max); }
  template <typename E>
  void Enum(E& e, uint8_t /*count*/) {
    w_.U8(static_cast<uint8_t>(e));
  }
  template <typename T, typename F>
  void List(std::vector<T>& items, size_t max, F&& each) {
    w_.Count(items.size(), max);
    // A refused count wrote nothing, so items after it would be bytes without a length.
    if (!w_.ok()) return;
    for (T& item : items) each(item);
  }
  void Value(NetValue& v);
  bool ok() const { return w_.ok(); }

 private:
  ByteWriter w_;
};

class ReadIo {
 public:
  explicit ReadIo(std::span<const uint8_t> data) : r_(data) {}
  void U8(uint8_t& v) { v = r_.U8(); }
  void U16(uint16_t& v) { v = r_.U16(); }
  void U32(uint32_t& v) { v = r_.U32(); }
  void I32(int32_t& v) { v = r_.I32(); }
  void Bool(bool& v) { v = r_.Bool(); }
  // Lets NaN and infinity through; for call arguments, creation data and streamed state,
  // Contract's checks refuse them.
  void F32(float& v) { v = r_.F32(); }
  void Text(std::string& s, size_t max) { s = r_.Text(max); }
  template <typename E>
  void Enum(E& e, uint8_t count) {
    uint8_t raw = r_.U8();
    // With a count of 5, byte 4 is accepted while byte 5 fails the reader and stores 0, so `e`
    // never holds a value outside its range.
    if (raw >= count) r_.Fail();
    e = static_cast<E>(raw < count ? raw : 0);
  }
  template <typename T, typename F>
  void List(std::vector<T>& items, size_t max, F&& each) {
    size_t n = r_.Count(max);
    items.clear();
    // Count comes from one byte, so a packet can ask for at most 255 items here, however few bytes
    // follow.
    items.resize(n);
    for (T& item : items) {
      // Stops at the first failure; the remaining items keep their default values, and Finished
      // reports the packet as bad.
      if (!r_.ok()) return;
      each(item);
    }
  }
  void Value(NetValue& v);
  bool Finished() const { return r_.Finished(); }

 private:
  ByteReader r_;
};

template <typename Io>
void Vec3(Io& io, Vector3& v) {
  io.F32(v.x);
  io.F32(v.y);
  io.F32(v.z);
}

template <typename Io>
void Quat(Io& io, Quaternion& q) {
  io.F32(q.x);
  io.F32(q.y);
  io.F32(q.z);
  io.F32(q.w);
}

template <typename Io>
void Values(Io& io, NetValues& values) {
  io.List(values, kMaxValues, [&](NetValue& v) { io.Value(v); });
}

void WriteIo::Value(NetValue& v) {
  // ReadIo::Value switches on this index as a ValueType, so the alternatives of NetValue must
  // stand in the order of that enum's values. The int32 7 takes five bytes, its tag and four more;
  // the text "abc" takes six: tag, two for the length, three letters.
  auto tag = static_cast<uint8_t>(v.index());
  U8(tag);
  std::visit(
      [&](auto& x) {
        using T = std::decay_t<decltype(x)>;
        // The chain is settled at compile time for each alternative, and the last branch takes the
        // one left over, the float array.
        if constexpr (std::is_same_v<T, int32_t>) I32(x);
        else if constexpr (std::is_same_v<T, bool>) Bool(x);
        else if constexpr (std::is_same_v<T, std::string>) Text(x, kMaxTextBytes);
        else if constexpr (std::is_same_v<T, Vector3>) Vec3(*this, x);
        else if constexpr (std::is_same_v<T, float>) F32(x);
        else List(x, kMaxFloatArray, [&](float& f) { F32(f); });
      },
      v);
}

void ReadIo::Value(NetValue& v) {
  uint8_t tag = r_.U8();
  switch (static_cast<ValueType>(tag)) {
    case ValueType::kInt32: v = r_.I32(); break;
    case ValueType::kBool: v = r_.Bool(); break;
    case ValueType::kText: v = r_.Text(kMaxTextBytes); break;
    case ValueType::kFloat3: {
      Vector3 p;
      Vec3(*this, p);
      v = p;
      break;
    }
    case ValueType::kFloat: v = r_.F32(); break;
    case ValueType::kFloatArray: {
      std::vector<float> a;
      List(a, kMaxFloatArray, [&](float& f) { F32(f); });
      v = std::move(a);
      break;
    }
    // An unknown tag says nothing about how many bytes follow, so reading can't go on past it.
    default: r_.Fail(); break;
  }
}

template <typename Io>
void States(Io& io, std::vector<ViewState>& states) {
  // One state takes 10 bytes plus 4 for each float and int: view id 4, sequence 4 and two one-byte
  // counts. Three floats and one int make 26. The limits here hold per list; the size of the whole
  // packet is checked only in EncodeVariant.
  io.List(states, kMaxStreamViews, [&](ViewState& s) {
    io.I32(s.viewId);
    io.U32(s.seq);
    io.List(s.floats, kMaxStreamFloats, [&](float& f) { io.F32(f); });
    io.List(s.ints, kMaxStreamInts, [&](int32_t& i) { io.I32(i); });
  });
}

template <typename Io>
void Player(Io& io, PlayerInfo& p) {
  io.I32(p.actor);
  io.Text(p.userId, kMaxNameBytes);
  io.Text(p.nickname, kMaxNameBytes);
}

constexpr uint8_t kErrorCount = kNetErrorCount;

// ---- client messages ----
template <typename Io> void Fields(Io& io, HelloMsg& m) {
  // The order of these calls is the byte layout, so both ends must be built with the same one.
  io.U16(m.protocol);
  io.Text(m.appId, kMaxNameBytes);
  io.Text(m.gameVersion, kMaxNameBytes);
  io.Text(m.nickname, kMaxNameBytes);
}
// A message without fields is its opcode alone; a single byte more makes the decode fail.
template <typename Io> void Fields(Io&, JoinLobbyMsg&) {}
template <typename Io> void Fields(Io&, JoinRandomRoomMsg&) {}
template <typename Io> void Fields(Io& io, CreateRoomMsg& m) {
  io.Text(m.name, kMaxNameBytes);
  io.U8(m.maxPlayers);
  io.Bool(m.isOpen);
  io.Bool(m.publishUserIds);
}
template <typename Io> void Fields(Io&, LeaveRoomMsg&) {}
template <typename Io> void Fields(Io& io, SetRoomOpenMsg& m) { io.Bool(m.isOpen); }
template <typename Io> void Fields(Io& io, SetNicknameMsg& m) { io.Text(m.nickname, kMaxNameBytes); }
template <typename Io> void Fields(Io& io, InstantiateMsg& m) {
  // With the opcode, an instantiation takes 37 bytes plus its path and values: id 4, path length
  // 2, flag 1, position 12, rotation 16, value count 1. A 10-byte path without values makes 47.
  io.I32(m.viewId);
  io.Text(m.path, kMaxPathBytes);
  io.Bool(m.roomObject);
  Vec3(io, m.position);
  Quat(io, m.rotation);
  Values(io, m.data);
}
template <typename Io> void Fields(Io& io, DestroyMsg& m) { io.I32(m.viewId); }
template <typename Io> void Fields(Io& io, RequestOwnershipMsg& m) { io.I32(m.viewId); }
template <typename Io> void Fields(Io& io, CallMsg& m) {
  io.I32(m.viewId);
  io.Text(m.name, kMaxNameBytes);
  io.Enum(m.delivery, kDeliveryCount);
  // Sent for every delivery, not just kOnePlayer, so the layout doesn't depend on the byte before
  // it.
  io.I32(m.targetActor);
  Values(io, m.args);
}
template <typename Io> void Fields(Io& io, StreamMsg& m) { States(io, m.states); }

// ---- server messages ----
template <typename Io> void Fields(Io& io, WelcomeMsg& m) { io.Text(m.userId, kMaxNameBytes); }
template <typename Io> void Fields(Io& io, RefusedMsg& m) {
  io.Enum(m.cause, kErrorCount);
  // A detail over the limit fails the whole encode rather than being cut, so the sender must
  // shorten it first.
  io.Text(m.detail, kMaxTextBytes);
}
template <typename Io> void Fields(Io&, JoinedLobbyMsg&) {}
template <typename Io> void Fields(Io& io, JoinFailedMsg& m) {
  io.Bool(m.randomJoin);
  io.Enum(m.cause, kErrorCount);
}
template <typename Io> void Fields(Io& io, JoinedRoomMsg& m) {
  io.U32(m.roomSerial);
  io.Text(m.name, kMaxNameBytes);
  io.U8(m.maxPlayers);
  io.Bool(m.isOpen);
  io.I32(m.localActor);
  io.I32(m.masterActor);
  io.List(m.players, kMaxRoomPlayers, [&](PlayerInfo& p) { Player(io, p); });
}
template <typename Io> void Fields(Io&, LeftRoomMsg&) {}
template <typename Io> void Fields(Io& io, PlayerEnteredMsg& m) { Player(io, m.player); }
template <typename Io> void Fields(Io& io, PlayerLeftMsg& m) { io.I32(m.actor); }
template <typename Io> void Fields(Io& io, MasterSwitchedMsg& m) { io.I32(m.masterActor); }
template <typename Io> void Fields(Io& io, RoomOpenChangedMsg& m) { io.Bool(m.isOpen); }
template <typename Io> void Fields(Io& io, NicknameChangedMsg& m) {
  io.I32(m.actor);
  io.Text(m.nickname, kMaxNameBytes);
}
template <typename Io> void Fields(Io& io, ObjectCreatedMsg& m) {
  io.I32(m.viewId);
  io.I32(m.creatorActor);
  io.I32(m.ownerActor);
  io.Text(m.path, kMaxPathBytes);
  io.Bool(m.roomObject);
  Vec3(io, m.position);
  Quat(io, m.rotation);
  Values(io, m.data);
}
template <typename Io> void Fields(Io& io, ObjectDestroyedMsg& m) { io.I32(m.viewId); }
template <typename Io> void Fields(Io& io, OwnerChangedMsg& m) {
  io.I32(m.viewId);
  io.I32(m.ownerActor);
}
template <typename Io> void Fields(Io& io, CallReceivedMsg& m) {
  io.I32(m.viewId);
  // Stands where CallMsg has no such field, and the target actor is left out, so the two call
  // layouts can't be swapped.
  io.I32(m.senderActor);
  io.Text(m.name, kMaxNameBytes);
  io.Enum(m.delivery, kDeliveryCount);
  Values(io, m.args);
}
template <typename Io> void Fields(Io& io, StateBatchMsg& m) {
  io.U32(m.roomSerial);
  io.I32(m.senderActor);
  States(io, m.states);
}
template <typename Io> void Fields(Io& io, ErrorMsg& m) {
  io.Enum(m.code, kErrorCount);
  // A plain byte, not range-checked: a reader must be ready for an opcode it doesn't know.
  io.U8(m.requestOpcode);
  io.I32(m.viewId);
  io.Text(m.detail, kMaxTextBytes);
}
template <typename Io> void Fields(Io&, ShutdownMsg&) {}

template <typename Variant>
NetError EncodeVariant(const Variant& m, uint8_t firstOpcode, Bytes& out) {
  // `out` may already hold bytes, so the size limit is measured from here. After a failure the
  // part written stays in `out`, and the caller must not send it.
  size_t start = out.size();
  out.push_back(static_cast<uint8_t>(firstOpcode + m.index()));
  WriteIo io(out);
  // Casts away const because the shared Fields overloads take a mutable message.
  std::visit([&](const auto& msg) { Fields(io, const_cast<std::decay_t<decltype(msg)>&>(msg)); }, m);
  if (!io.ok() || out.size() - start > kMaxPacketBytes) return NetError::kTooLarge;
  return NetError::kNone;
}

template <typename Variant, size_t I = 0>
bool EmplaceAlternative(Variant& v, size_t index) {
  if constexpr (I < std::variant_size_v<Variant>) {
    // Turns a runtime index into a compile-time type by trying each alternative in turn: for index
    // 2, I = 0 and 1 don't match and I = 2 is emplaced with default fields. An index past the last
    // one ends the recursion with false.
    if (index == I) {
      v.template emplace<I>();
      return true;
    }
    return EmplaceAlternative<Variant, I + 1>(v, index);
  } else {
    return false;
  }
}

template <typename Variant>
NetError DecodeVariant(std::span<const uint8_t> packet, uint8_t firstOpcode, Variant& out) {
  if (packet.size() > kMaxPacketBytes) return NetError::kTooLarge;
  // The empty test must come first, since packet[0] needs a byte. The opcode test keeps the
  // subtraction below from going negative.
  if (packet.empty() || packet[0] < firstOpcode) return NetError::kMalformed;
  if (!EmplaceAlternative(out, static_cast<size_t>(packet[0] - firstOpcode))) return NetError::kMalformed;
  ReadIo io(packet.subspan(1));
  std::visit([&](auto& msg) { Fields(io, msg); }, out);
  // Bytes left over count as malformed, just like missing ones. `out` has been overwritten by
  // then, so its contents hold only when kNone is returned.
  return io.Finished() ? NetError::kNone : NetError::kMalformed;
}

}  // namespace

// Gives the same sum that EncodeVariant writes as the first byte, so it can be compared with a
// packet's opcode.
uint8_t OpcodeOf(const ClientMessage& m) { return static_cast<uint8_t>(kFirstClientOpcode + m.index()); }
uint8_t OpcodeOf(const ServerMessage& m) { return static_cast<uint8_t>(kFirstServerOpcode + m.index()); }

NetError Encode(const ClientMessage& m, Bytes& out) { return EncodeVariant(m, kFirstClientOpcode, out); }
NetError Encode(const ServerMessage& m, Bytes& out) { return EncodeVariant(m, kFirstServerOpcode, out); }

NetError Decode(std::span<const uint8_t> packet, ClientMessage& out) {
  return DecodeVariant(packet, kFirstClientOpcode, out);
}
NetError Decode(std::span<const uint8_t> packet, ServerMessage& out) {
  return DecodeVariant(packet, kFirstServerOpcode, out);
}

}  // namespace wk::net
