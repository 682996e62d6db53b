#pragma once
// Encoding and decoding of whole packets. Decoding is strict: a packet decodes only if it is one
// well-formed message with nothing left over, so encoding a decoded message gives back the same
// bytes (the fuzz targets hold the codec to that).
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

#include "platform/net/byte_writer.h"
#include "platform/net/wire_messages.h"

namespace wk::net {

// The opcode byte that leads a packet: client messages from 1, server messages from 64, in the
// order of the variants.
uint8_t OpcodeOf(const ClientMessage& m);
uint8_t OpcodeOf(const ServerMessage& m);
inline constexpr uint8_t kFirstClientOpcode = 1;
inline constexpr uint8_t kFirstServerOpcode = 64;

namespace detail {
template <typename T, typename V>
struct AlternativeIndex;
template <typename T, typename... Ts>
struct AlternativeIndex<T, std::variant<Ts...>> {
  static constexpr size_t Find() {
    constexpr bool same[] = {std::is_same_v<T, Ts>...};
    for (size_t i = 0; i < sizeof...(Ts); ++i) {
      if (same[i]) return i;
    }
    return sizeof...(Ts);
  }
  static constexpr size_t value = Find();
};
}  // namespace detail

// The opcode of one message type: kOpcodeOf<CallMsg>.
template <typename T>
inline constexpr uint8_t kOpcodeOf =
    detail::AlternativeIndex<T, ClientMessage>::value < std::variant_size_v<ClientMessage>
        ? static_cast<uint8_t>(kFirstClientOpcode + detail::AlternativeIndex<T, ClientMessage>::value)
        : static_cast<uint8_t>(kFirstServerOpcode + detail::AlternativeIndex<T, ServerMessage>::value);

// Appends the packet to `out`. kTooLarge when a field or the whole packet is over its limit (then
// `out` holds partial bytes and must not be sent).
NetError Encode(const ClientMessage& m, Bytes& out);
NetError Encode(const ServerMessage& m, Bytes& out);

// kNone, kTooLarge or kMalformed.
NetError Decode(std::span<const uint8_t> packet, ClientMessage& out);
NetError Decode(std::span<const uint8_t> packet, ServerMessage& out);

}  // namespace wk::net
