/*
 * Turns a NetError into a short fixed word by a plain switch over the enumerators, each word being
 * the enumerator's name without its leading k. It keeps no state, and a value outside the
 * enumeration still gets an answer.
 */
#include "platform/net/net_error.h"

namespace wk::net {

// The returned view points at a string literal, so it stays valid for the whole run and the caller
// frees nothing. There is no default label, which lets compilers that check switches over enums
// warn when a new enumerator has no case here.
std::string_view NetErrorName(NetError e) {
  switch (e) {
    case NetError::kNone: return "None";
    case NetError::kMalformed: return "Malformed";
    case NetError::kTooLarge: return "TooLarge";
    case NetError::kNotConnected: return "NotConnected";
    case NetError::kAlreadyConnected: return "AlreadyConnected";
    case NetError::kUnsupportedProtocol: return "UnsupportedProtocol";
    case NetError::kUnsupportedVersion: return "UnsupportedVersion";
    case NetError::kBadHello: return "BadHello";
    case NetError::kServerFull: return "ServerFull";
    case NetError::kBusy: return "Busy";
    case NetError::kNotInRoom: return "NotInRoom";
    case NetError::kAlreadyInRoom: return "AlreadyInRoom";
    case NetError::kNoMatchingRoom: return "NoMatchingRoom";
    case NetError::kRoomFull: return "RoomFull";
    case NetError::kNameTaken: return "NameTaken";
    case NetError::kBadRoomOptions: return "BadRoomOptions";
    case NetError::kTooManyRooms: return "TooManyRooms";
    case NetError::kUnknownCall: return "UnknownCall";
    case NetError::kBadArguments: return "BadArguments";
    case NetError::kWrongDelivery: return "WrongDelivery";
    case NetError::kNotAllowed: return "NotAllowed";
    case NetError::kUnknownView: return "UnknownView";
    case NetError::kUnknownTarget: return "UnknownTarget";
    case NetError::kNonFinite: return "NonFinite";
    case NetError::kViewIdTaken: return "ViewIdTaken";
    case NetError::kViewIdOutOfRange: return "ViewIdOutOfRange";
    case NetError::kBadResource: return "BadResource";
    case NetError::kBadCreationData: return "BadCreationData";
    case NetError::kBadStreamLayout: return "BadStreamLayout";
    case NetError::kRoomLimit: return "RoomLimit";
    case NetError::kRateLimited: return "RateLimited";
    case NetError::kTimeout: return "Timeout";
    case NetError::kServerShutdown: return "ServerShutdown";
    case NetError::kConnectionLost: return "ConnectionLost";
    case NetError::kClientRequest: return "ClientRequest";
    case NetError::kBadAddress: return "BadAddress";
    case NetError::kTooSlow: return "TooSlow";
  }
  // NetError has a fixed uint8_t base, so a cast byte such as 200 is a legal value that matches no
  // case and ends up here.
  return "Unknown";
}

}  // namespace wk::net
