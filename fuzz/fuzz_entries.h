#pragma once
// The bodies of the fuzz targets, shared by the libFuzzer executables and by the test that
// replays every saved regression input. Each aborts the process on a broken property.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wk::fuzz {

// Decodes the bytes as a client packet and as a server packet; whatever decodes must encode back
// to exactly the same bytes.
void DecodeOne(const uint8_t* data, size_t size);

// Feeds a framed sequence of packets from four peers (three of them in one room) into a room
// service with small quotas; every packet the service sends in answer must decode, no input may
// make it send one peer more than a newcomer's briefing, and after every input each room must be
// within its quotas with each member charged for exactly what it holds.
void ServeOne(const uint8_t* data, size_t size);

// The user id the service in ServeOne gives the n-th peer to say hello (peers 1-4 say it first, in
// order), so that inputs can carry a peer's own user id in a player character's creation data.
inline constexpr uint64_t kFuzzUserIdSalt = 1;
std::string FuzzUserId(uint64_t n);

// Frames input for ServeOne: each item is (selector, bytes). Selector % 7: 0-3 a packet from peer
// 1-4, 4 advances the clock by 0.25 s, 5 disconnects and 6 reconnects peer selector / 7 % 4 + 1.
std::vector<uint8_t> FrameForService(const std::vector<std::pair<uint8_t, std::vector<uint8_t>>>& packets);

}  // namespace wk::fuzz
