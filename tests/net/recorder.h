/*
 * Turns room events into data that a test can compare after the fact. Apart from received states,
 * each callback adds a line of text to `log` and then raises a counter or stores its details in a
 * list of its own kind. `log` shows the order across different events, the lists hold the values.
 * Nothing is ever cleared, so counts and lists cover the recorder's whole life.
 */
#pragma once
// A RoomListener that writes down everything it hears, in order, for tests to inspect.
#include <string>
#include <vector>

#include "platform/net/room_listener.h"

namespace wk::test {

class Recorder : public net::RoomListener {
 public:
  void OnConnected() override { Note("connected"); ++connected; }
  void OnConnectionFailed(net::NetError cause) override {
    Note("connection failed " + std::string(net::NetErrorName(cause)));
    connectFailures.push_back(cause);
  }
  void OnDisconnected(net::NetError cause) override {
    Note("disconnected " + std::string(net::NetErrorName(cause)));
    disconnects.push_back(cause);
  }
  void OnJoinedLobby() override { Note("joined lobby"); ++joinedLobby; }
  void OnJoinedRoom() override { Note("joined room"); ++joinedRoom; }
  void OnLeftRoom() override { Note("left room"); ++leftRoom; }
  void OnRandomJoinFailed(net::NetError cause) override {
    Note("random join failed " + std::string(net::NetErrorName(cause)));
    randomJoinFailures.push_back(cause);
  }
  void OnCreateRoomFailed(net::NetError cause) override {
    Note("create failed " + std::string(net::NetErrorName(cause)));
    createFailures.push_back(cause);
  }
  void OnPlayerEntered(const net::Player& p) override { Note("entered " + std::to_string(p.actor)); entered.push_back(p); }
  void OnPlayerLeft(const net::Player& p) override { Note("left " + std::to_string(p.actor)); left.push_back(p); }
  void OnMasterSwitched(const net::Player& p) override {
    Note("master " + std::to_string(p.actor));
    masters.push_back(p.actor);
  }
  void OnRoomOpenChanged(bool open) override { Note(open ? "opened" : "closed"); openFlags.push_back(open); }
  // Stores a copy of the view as it was when created; a later owner change shows up in
  // `ownerChanges`, not here.
  void OnObjectCreated(const net::NetView& v) override {
    Note("created " + std::to_string(v.viewId));
    created.push_back(v);
  }
  void OnObjectDestroyed(const net::NetView& v) override {
    Note("destroyed " + std::to_string(v.viewId));
    destroyed.push_back(v.viewId);
  }
  // `v` already carries the new owner, which is why the old one comes as a separate argument. View
  // 20001 going from player 2 to 3 logs "owner 20001 2->3" and stores {20001, 3}; the previous
  // owner is kept only in the log.
  void OnOwnerChanged(const net::NetView& v, int32_t previous) override {
    Note("owner " + std::to_string(v.viewId) + " " + std::to_string(previous) + "->" + std::to_string(v.owner));
    ownerChanges.push_back({v.viewId, v.owner});
  }
  void OnCallReceived(const net::ReceivedCall& c) override {
    Note("call " + c.name + " from " + std::to_string(c.sender) + " on " + std::to_string(c.viewId));
    calls.push_back(c);
  }
  // Writes no log line, so a test that compares `log` need not allow for states, but their order
  // among the other events is not kept.
  void OnStateReceived(const net::ReceivedState& s) override { states.push_back(s); }
  // The log line has only the name of the code; the whole error is in `errors`.
  void OnServerError(const net::ServerError& e) override {
    Note("error " + std::string(net::NetErrorName(e.code)));
    errors.push_back(e);
  }

  // Names of the calls received, in order, optionally only those on one view.
  std::vector<std::string> CallNames(int32_t viewId = 0) const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      // 0 stands for all views, so it cannot be used to pick out calls on a view numbered 0.
      if (viewId == 0 || c.viewId == viewId) out.push_back(c.name);
    }
    return out;
  }
  // Looks through all errors so far, so an early one still counts later in the test.
  bool HasError(net::NetError code) const {
    for (const auto& e : errors) {
      if (e.code == code) return true;
    }
    return false;
  }

  struct OwnerChange {
    int32_t viewId;
    int32_t owner;
    // Lets a test compare an entry, or the whole list, with expected values.
    bool operator==(const OwnerChange&) const = default;
  };

  // One line per event, in the order of arrival; the wording is set in the callbacks above, and
  // tests that match it depend on it.
  std::vector<std::string> log;
  int connected = 0;
  int joinedLobby = 0;
  int joinedRoom = 0;
  int leftRoom = 0;
  std::vector<net::NetError> connectFailures, disconnects, randomJoinFailures, createFailures;
  std::vector<net::Player> entered, left;
  std::vector<int32_t> masters;
  std::vector<bool> openFlags;
  std::vector<net::NetView> created;
  std::vector<int32_t> destroyed;
  std::vector<OwnerChange> ownerChanges;
  std::vector<net::ReceivedCall> calls;
  std::vector<net::ReceivedState> states;
  std::vector<net::ServerError> errors;

 private:
  void Note(std::string line) { log.push_back(std::move(line)); }
};

}  // namespace wk::test
