// Writes the starting corpora: every client and server message well formed (decoder), and short
// sessions of a player character, an enemy, calls and states, and one that runs into every quota
// of a room (room service).
// Usage: fuzz_seeds <decoder corpus dir> <room service corpus dir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_entries.h"
#include "platform/net/message_codec.h"
#include "platform/net/wire_limits.h"

namespace {

using namespace wk::net;

void Write(const std::filesystem::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
}

template <typename M>
Bytes Packet(const M& m) {
  Bytes b;
  Encode(m, b);
  return b;
}

NetValues Character(uint64_t helloOrder) {
  return {int32_t{0}, int32_t{1}, int32_t{100}, std::string("n"), wk::fuzz::FuzzUserId(helloOrder)};
}

// Peers 1-3 are actors 1-3 of the room. The master spawns more enemies than the room takes,
// actor 2 more characters than it may have and repeats a buffered call, actor 3 takes over more
// scene views than its share and destroys some, then actor 2 leaves and peer 4 comes in.
std::vector<std::pair<uint8_t, std::vector<uint8_t>>> QuotaSession() {
  std::vector<std::pair<uint8_t, std::vector<uint8_t>>> s;
  auto from = [&](uint8_t peer, const ClientMessage& m) { s.push_back({static_cast<uint8_t>(peer - 1), Packet(m)}); };
  from(1, InstantiateMsg{kViewIdsPerActor + 1, "Duskwater/Player", false, {}, {}, Character(1)});
  for (int32_t i = 2; i <= 9; ++i) from(1, InstantiateMsg{kViewIdsPerActor + i, "NormalEnemies/Enemy_1", true, {}, {}, {}});
  for (int32_t i = 1; i <= 3; ++i) {
    from(2, InstantiateMsg{2 * kViewIdsPerActor + i, "Frostvale/Player", false, {}, {}, Character(2)});
  }
  for (int i = 0; i < 5; ++i) {
    from(2, CallMsg{2 * kViewIdsPerActor + 1, "EnableTransformUpdate", Delivery::kAllViaServerBuffered, 0, {}});
  }
  for (int32_t id = 1; id <= 6; ++id) from(3, RequestOwnershipMsg{id});
  from(3, DestroyMsg{1});
  from(3, DestroyMsg{2});
  from(1, DestroyMsg{7});
  from(2, LeaveRoomMsg{});
  from(4, JoinRandomRoomMsg{});
  s.push_back({4, {}});
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <decoder dir> <room service dir>\n");
    return 2;
  }
  std::filesystem::path decoder(argv[1]), service(argv[2]);
  std::filesystem::create_directories(decoder);
  std::filesystem::create_directories(service);

  // Actor 1 made the room; its player carries a made-up user id (the service refuses it, which is
  // also worth exploring) while the enemy and calls are valid.
  const int32_t player = kViewIdsPerActor + 1;
  const int32_t enemy = kViewIdsPerActor + 2;
  std::vector<ClientMessage> client = {
      HelloMsg{kProtocolVersion, "fuzz", "2.0", "n"},
      JoinLobbyMsg{},
      JoinRandomRoomMsg{},
      CreateRoomMsg{"r", 6, true, true},
      LeaveRoomMsg{},
      SetRoomOpenMsg{false},
      SetNicknameMsg{"名"},
      InstantiateMsg{player, "Duskwater/Player", false, {1, 2, 3}, {},
                     {int32_t{0}, int32_t{1}, int32_t{100}, std::string("n"), std::string("id")}},
      InstantiateMsg{enemy, "GiantBosses/Giant_1", true, {}, {}, {}},
      DestroyMsg{enemy},
      RequestOwnershipMsg{enemy},
      RequestOwnershipMsg{5},
      CallMsg{player, "StartJump", Delivery::kAll, 0, {}},
      CallMsg{player, "EnableTransformUpdate", Delivery::kAllViaServerBuffered, 0, {}},
      CallMsg{player, "UpdateMyState", Delivery::kOnePlayer, 2, {int32_t{1}, wk::Vector3{1, 2, 3}}},
      CallMsg{enemy, "Provoked", Delivery::kAll, 0, {true, player}},
      CallMsg{enemy, "UpdateStateProperties", Delivery::kOnePlayer, 2,
              {int32_t{1}, int32_t{100}, true, false, int32_t{0}, false}},
      StreamMsg{{{enemy, 1, std::vector<float>(7, 0.5f), {}}}},
  };
  std::vector<std::pair<uint8_t, std::vector<uint8_t>>> session;
  for (size_t i = 0; i < client.size(); ++i) {
    Bytes b = Packet(client[i]);
    Write(decoder, "client_" + std::to_string(i), b);
    session.push_back({0, b});
    session.push_back({static_cast<uint8_t>(1 + i % 3), b});
  }
  session.push_back({4, {}});
  session.push_back({5, {}});
  Write(service, "session", wk::fuzz::FrameForService(session));
  Write(service, "quotas", wk::fuzz::FrameForService(QuotaSession()));

  std::vector<ServerMessage> server = {
      WelcomeMsg{"u"},
      JoinedRoomMsg{1, "r", 6, true, 1, 1, {{1, "u", "n"}}},
      ObjectCreatedMsg{player, 1, 1, "Duskwater/Player", false, {}, {}, {int32_t{1}, std::string("x")}},
      CallReceivedMsg{player, 1, "DoDamage", Delivery::kAllViaServer, {int32_t{1}, int32_t{2}, int32_t{3}}},
      StateBatchMsg{1, 1, {{enemy, 9, {1, 2}, {3}}}},
      ErrorMsg{NetError::kNotAllowed, 11, 3, "d"},
  };
  for (size_t i = 0; i < server.size(); ++i) Write(decoder, "server_" + std::to_string(i), Packet(server[i]));
  return 0;
}
