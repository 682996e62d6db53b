#pragma once
// The room service without its transport: peers connect, send packets and go; the service keeps
// the sessions, the lobby, the rooms and their views, and answers through an Outbox. It runs on
// one thread and trusts nothing a peer says.
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "courier.h"
#include "outbox.h"
#include "platform/net/contract.h"
#include "platform/net/wire_messages.h"
#include "room.h"
#include "server_config.h"
#include "server_log.h"
#include "service_stats.h"
#include "session.h"
#include "view_traffic.h"

namespace wk::rooms {

// The user id of the service's `serial`-th client (from 1) under `salt`.
std::string MakeUserId(uint64_t salt, uint64_t serial);

class RoomService {
 public:
  // `contracts`: one per game version the service accepts; they must outlive the service.
  RoomService(std::vector<const net::Contract*> contracts, ServerConfig config, Outbox& outbox, const Logger& log);

  // Times are seconds on one steady clock.
  void OnConnect(PeerId peer, double now);
  void OnPacket(PeerId peer, std::span<const uint8_t> packet, double now);
  void OnDisconnect(PeerId peer, double now);
  // Drops peers that connected but never introduced themselves; counts the rooms' state.
  void Tick(double now);
  // Tells every connected client that the service is going away.
  void Shutdown();

  const ServiceStats& stats() const { return stats_; }
  size_t sessionCount() const { return sessions_.size(); }
  size_t roomCount() const { return rooms_.size(); }
  // Rooms by serial, oldest first; for checks from outside (the fuzz targets).
  const std::map<uint32_t, std::unique_ptr<Room>>& rooms() const { return rooms_; }
  const ServerConfig& config() const { return config_; }

 private:
  void Dispatch(Session& s, const net::ClientMessage& m, double now);
  void Hello(Session& s, const net::HelloMsg& m, double now);
  void CreateRoom(Session& s, const net::CreateRoomMsg& m, double now);
  void JoinRandomRoom(Session& s, double now);
  void EnterRoom(Session& s, Room& room);
  void SendSnapshot(Session& s, Room& room);
  void LeaveRoom(Session& s, bool tellLeaver);
  void SetRoomOpen(Session& s, Room& room, bool open);
  void SetNickname(Session& s, const std::string& nickname);
  Room* RoomOf(const Session& s);
  const net::Contract* ContractFor(const std::string& gameVersion) const;

  std::vector<const net::Contract*> contracts_;
  ServerConfig config_;
  const Logger& log_;
  ServiceStats stats_;
  Courier courier_;
  ViewTraffic views_;
  std::unordered_map<PeerId, Session> sessions_;
  std::map<uint32_t, std::unique_ptr<Room>> rooms_;  // by serial, oldest first
  std::set<std::string, std::less<>> roomNames_;
  uint32_t nextRoomSerial_ = 1;
  uint64_t nextUser_ = 1;
  uint64_t userSalt_;
  double nextSilenceCheck_ = 0;
  net::ClientMessage decoded_;
};

}  // namespace wk::rooms
