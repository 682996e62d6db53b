// The wire codec: every message survives a round trip, and anything that is not exactly one
// well-formed message is refused without reading past the packet.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/net/message_codec.h"
#include "platform/net/wire_limits.h"

namespace wk::net {
namespace {

// One entry for each client message type. The Instantiate entry carries all six kinds of value
// (int, bool, text, vector, float, float list), and the Stream entry has a second view with no
// floats or ints, so empty lists are covered too.
std::vector<ClientMessage> SampleClientMessages() {
  return {
      HelloMsg{kProtocolVersion, "app", "2.0", "名字"},
      JoinLobbyMsg{},
      JoinRandomRoomMsg{},
      CreateRoomMsg{"room", 6, false, true},
      LeaveRoomMsg{},
      SetRoomOpenMsg{false},
      SetNicknameMsg{"nick"},
      InstantiateMsg{10001, "Duskwater/Player", false, {1, 2, 3}, {0, 0.5f, 0, 0.5f},
                     {int32_t{-7}, true, std::string("文本"), Vector3{1, -2, 3}, 2.5f, std::vector<float>{1, 2}}},
      DestroyMsg{10001},
      RequestOwnershipMsg{42},
      CallMsg{10001, "DoDamage", Delivery::kAllViaServer, 0, {int32_t{10}, int32_t{10001}, int32_t{10001}}},
      StreamMsg{{{10001, 7, {1, 2, 3}, {4}}, {20001, 8, {}, {}}}},
  };
}

// One entry for each server message type, kept to the same rule as the client list: a new type
// needs a sample here.
std::vector<ServerMessage> SampleServerMessages() {
  return {
      WelcomeMsg{"user-1"},
      RefusedMsg{NetError::kUnsupportedVersion, "no"},
      JoinedLobbyMsg{},
      JoinFailedMsg{true, NetError::kNoMatchingRoom},
      JoinedRoomMsg{3, "room", 6, true, 2, 1, {{1, "u1", "a"}, {2, "u2", "b"}}},
      LeftRoomMsg{},
      PlayerEnteredMsg{{3, "u3", "c"}},
      PlayerLeftMsg{3},
      MasterSwitchedMsg{2},
      RoomOpenChangedMsg{false},
      NicknameChangedMsg{2, "d"},
      ObjectCreatedMsg{20001, 2, 0, "GiantBosses/Giant_1", true, {1, 2, 3}, {0, 0, 0, 1}, {}},
      ObjectDestroyedMsg{20001},
      OwnerChangedMsg{20001, 3},
      CallReceivedMsg{20001, 2, "Provoked", Delivery::kAll, {true, int32_t{10001}}},
      StateBatchMsg{3, 2, {{20001, 9, {1, 2, 3, 0, 0, 0, 1}, {}}}},
      ErrorMsg{NetError::kNotAllowed, 11, 20001, "why"},
      ShutdownMsg{},
  };
}

// Compares the bytes of a second encoding instead of the fields, so one helper serves both
// variants and no message needs an equality operator for it. A field that never reaches the wire
// would go unnoticed here; FieldsComeBackIntact checks values directly. A failed ASSERT leaves
// only this helper, and the caller goes on to the next message.
template <typename Message>
void ExpectRoundTrip(const Message& m) {
  Bytes bytes;
  ASSERT_EQ(Encode(m, bytes), NetError::kNone);
  Message back;
  ASSERT_EQ(Decode(bytes, back), NetError::kNone) << "opcode " << int(bytes[0]);
  EXPECT_EQ(back.index(), m.index());
  Bytes again;
  ASSERT_EQ(Encode(back, again), NetError::kNone);
  EXPECT_EQ(again, bytes) << "opcode " << int(bytes[0]);
}

TEST(WireCodec, EveryMessageSurvivesARoundTrip) {
  auto client = SampleClientMessages();
  auto server = SampleServerMessages();
  // The list lengths are held against the number of alternatives in each variant, so a message
  // type added without a sample fails here instead of going untested.
  ASSERT_EQ(client.size(), std::variant_size_v<ClientMessage>);
  ASSERT_EQ(server.size(), std::variant_size_v<ServerMessage>);
  for (const auto& m : client) ExpectRoundTrip(m);
  for (const auto& m : server) ExpectRoundTrip(m);
}

TEST(WireCodec, FieldsComeBackIntact) {
  Bytes bytes;
  // The floats 1.5, -2 and 1e6 are exact in single precision, so the vector can be compared with
  // plain equality below.
  CallMsg call{77, "UpdateMyState", Delivery::kOnePlayer, 4, {int32_t{3}, Vector3{1.5f, -2, 1e6f}}};
  ASSERT_EQ(Encode(ClientMessage{call}, bytes), NetError::kNone);
  ClientMessage back;
  ASSERT_EQ(Decode(bytes, back), NetError::kNone);
  const auto& c = std::get<CallMsg>(back);
  EXPECT_EQ(c.viewId, 77);
  EXPECT_EQ(c.name, "UpdateMyState");
  EXPECT_EQ(c.delivery, Delivery::kOnePlayer);
  EXPECT_EQ(c.targetActor, 4);
  ASSERT_EQ(c.args.size(), 2u);
  EXPECT_EQ(std::get<int32_t>(c.args[0]), 3);
  EXPECT_EQ(std::get<Vector3>(c.args[1]), (Vector3{1.5f, -2, 1e6f}));
}

TEST(WireCodec, EveryTruncationAndAnyTrailingByteIsMalformed) {
  for (const auto& m : SampleClientMessages()) {
    Bytes bytes;
    ASSERT_EQ(Encode(m, bytes), NetError::kNone);
    // Tries each proper prefix, from the empty packet up to one byte short. None may decode, so no
    // message may have an optional tail: a cut one would pass for a shorter valid one.
    for (size_t n = 0; n < bytes.size(); ++n) {
      ClientMessage out;
      EXPECT_EQ(Decode(std::span<const uint8_t>(bytes.data(), n), out), NetError::kMalformed)
          << "opcode " << int(bytes[0]) << " cut to " << n;
    }
    // One byte more than the message needs: the decoder has to check that it has used up the whole
    // packet.
    bytes.push_back(0);
    ClientMessage out;
    EXPECT_EQ(Decode(bytes, out), NetError::kMalformed) << "opcode " << int(bytes[0]) << " with a trailing byte";
  }
}

// `what` is printed when a case fails, to tell which row it was.
struct BadPacket {
  const char* what;
  Bytes bytes;
};

TEST(WireCodec, RefusesBrokenFields) {
  const uint8_t call = kOpcodeOf<CallMsg>;
  const uint8_t lobby = kOpcodeOf<JoinLobbyMsg>;
  // Packets are written out by hand. Numbers and text lengths are low byte first: in the nickname
  // rows 2, 0 is a length of 2. A call is the opcode, a four-byte view id, a two-byte name length,
  // the name, the delivery, a four-byte target and an argument count, so {call, 1,0,0,0, 1,0, 'a',
  // 9, 0,0,0,0, 0} is view 1, name "a", delivery 9, target 0, no arguments. 0xC3 opens a two-byte
  // character that 0x28 cannot continue.
  const std::vector<BadPacket> cases = {
      {"empty packet", {}},
      {"opcode 0", {0}},
      {"unknown opcode", {200}},
      {"server opcode sent as client", {kOpcodeOf<WelcomeMsg>, 0, 0}},
      {"bool that is 2", {kOpcodeOf<SetRoomOpenMsg>, 2}},
      {"text that is not UTF-8", {kOpcodeOf<SetNicknameMsg>, 2, 0, 0xC3, 0x28}},
      {"overlong UTF-8", {kOpcodeOf<SetNicknameMsg>, 2, 0, 0xC0, 0x80}},
      {"nickname over its limit", [] {
         // The length field tells the truth about the text that follows, so the limit is the only
         // thing broken. The high byte is written as 0, which holds only while kMaxNameBytes + 1
         // fits in one byte.
         Bytes b{kOpcodeOf<SetNicknameMsg>, static_cast<uint8_t>(kMaxNameBytes + 1), 0};
         b.resize(b.size() + kMaxNameBytes + 1, 'a');
         return b;
       }()},
      {"delivery class 9", {call, 1, 0, 0, 0, 1, 0, 'a', 9, 0, 0, 0, 0, 0}},
      {"value tag 6", {call, 1, 0, 0, 0, 1, 0, 'a', 0, 0, 0, 0, 0, 1, 6}},
      {"too many arguments", {call, 1, 0, 0, 0, 1, 0, 'a', 0, 0, 0, 0, 0, static_cast<uint8_t>(kMaxValues + 1)}},
      {"count promising more than the packet holds", {kOpcodeOf<StreamMsg>, 3, 1, 0, 0, 0}},
      {"too many stream views", {kOpcodeOf<StreamMsg>, static_cast<uint8_t>(kMaxStreamViews + 1)}},
      {"trailing byte after an empty message", {lobby, 0}},
  };
  for (const auto& c : cases) {
    ClientMessage out;
    EXPECT_EQ(Decode(c.bytes, out), NetError::kMalformed) << c.what;
  }
}

TEST(WireCodec, OversizePacketsAreRefusedBothWays) {
  // These bytes would also be malformed, as an opcode with a long tail. Expecting kTooLarge fixes
  // the order: size is checked before content.
  Bytes huge(kMaxPacketBytes + 1, 0);
  huge[0] = kOpcodeOf<JoinLobbyMsg>;
  ClientMessage out;
  EXPECT_EQ(Decode(huge, out), NetError::kTooLarge);

  InstantiateMsg big{10001, "Duskwater/Player", false, {}, {}, {}};
  // Neither the number of values nor the length of a text goes over its own limit; it is their sum
  // that has to exceed kMaxPacketBytes.
  for (size_t i = 0; i < kMaxValues; ++i) big.data.push_back(std::string(kMaxTextBytes, 'x'));
  Bytes bytes;
  EXPECT_EQ(Encode(ClientMessage{big}, bytes), NetError::kTooLarge);

  Bytes longText;
  // Encoding reports an overlong name as kTooLarge, while decoding the same fault gives
  // kMalformed, as in RefusesBrokenFields.
  EXPECT_EQ(Encode(ClientMessage{SetNicknameMsg{std::string(kMaxNameBytes + 1, 'n')}}, longText), NetError::kTooLarge);
}

TEST(WireCodec, NonFiniteFloatsCrossTheCodecUnchangedForTheReceiverToJudge) {
  float nan = std::nanf("");
  Bytes bytes;
  ASSERT_EQ(Encode(ClientMessage{StreamMsg{{{1, 1, {nan, INFINITY}, {}}}}}, bytes), NetError::kNone);
  ClientMessage back;
  ASSERT_EQ(Decode(bytes, back), NetError::kNone);
  const auto& s = std::get<StreamMsg>(back).states[0];
  // NaN is unequal to itself, so the value is tested by class and not by comparison.
  EXPECT_TRUE(std::isnan(s.floats[0]));
  EXPECT_TRUE(std::isinf(s.floats[1]));
}

}  // namespace
}  // namespace wk::net
