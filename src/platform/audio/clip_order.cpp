/*
 * Reads the integer that makes up the whole rest of a name after its prefix.
 */
#include "platform/audio/clip_order.h"

#include <charconv>

namespace wk {

std::optional<long long> NumberAfterPrefix(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view rest = name.substr(prefix.size());
  long long value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // Parsing stops at the first foreign character, so "7b" fails on the end pointer, a number too
  // large on the error.
  if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  return value;
}

}  // namespace wk
