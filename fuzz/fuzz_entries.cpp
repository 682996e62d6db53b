#include "fuzz_entries.h"

#include <cstdio>
#include <cstdlib>
#include <span>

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
  if (net::Decode(bytes, m) != net::NetError::kNone) return;
  net::Bytes again;
  if (net::Encode(m, again) != net::NetError::kNone) Broken("a decoded message does not encode");
  if (again.size() != bytes.size() || !std::equal(again.begin(), again.end(), bytes.begin())) {
    Broken("encoding a decoded message gives other bytes");
  }
}

// Every packet the service sends must be one its clients can decode.
class CheckingOutbox : public rooms::Outbox {
 public:
  void Send(std::span<const rooms::PeerId>, std::span<const uint8_t> packet, net::Channel) override {
    net::ServerMessage m;
    if (net::Decode(packet, m) != net::NetError::kNone) Broken("the service sent a packet that does not decode");
  }
  void Disconnect(rooms::PeerId, net::NetError) override {}
};

}  // namespace

void DecodeOne(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  RoundTrip<net::ClientMessage>(bytes);
  RoundTrip<net::ServerMessage>(bytes);
}

std::vector<uint8_t> FrameForService(const std::vector<std::pair<uint8_t, std::vector<uint8_t>>>& packets) {
  std::vector<uint8_t> out;
  for (const auto& [peer, bytes] : packets) {
    out.push_back(peer);
    out.push_back(static_cast<uint8_t>(bytes.size()));
    out.push_back(static_cast<uint8_t>(bytes.size() >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

void ServeOne(const uint8_t* data, size_t size) {
  static const rooms::Logger quiet(rooms::LogLevel::kError, [](rooms::LogLevel, std::string_view) {});
  CheckingOutbox outbox;
  rooms::ServerConfig config;
  config.maxRooms = 8;
  rooms::RoomService service({&MessageContract()}, config, outbox, quiet);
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
  packet(1, net::CreateRoomMsg{"", 6, true, true});
  packet(2, net::JoinRandomRoomMsg{});
  packet(3, net::JoinRandomRoomMsg{});

  size_t pos = 0;
  while (pos + 3 <= size) {
    uint8_t selector = data[pos];
    size_t len = data[pos + 1] | (static_cast<size_t>(data[pos + 2]) << 8);
    pos += 3;
    len = std::min(len, size - pos);
    std::span<const uint8_t> bytes(data + pos, len);
    pos += len;
    switch (selector % 7) {
      case 0: case 1: case 2: case 3: service.OnPacket(selector % 7 + 1, bytes, now); break;
      case 4: now += 0.25; service.Tick(now); break;
      case 5: service.OnDisconnect(selector / 7 % 4 + 1, now); break;
      case 6: service.OnConnect(selector / 7 % 4 + 1, now); break;
    }
    now += 0.001;
  }
  service.Shutdown();
}

}  // namespace wk::fuzz
