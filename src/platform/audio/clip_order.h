#pragma once
// Ordering numbered assets by the integer after a name prefix: "Player-Call-Sound_2" before
// "Player-Call-Sound_10". The number is what remains of the name once the prefix is taken off
// its front, and it must be all of the rest (an optional '-' and digits). Names without such a
// number (no prefix, nothing or something else after it, out of range) come after the numbered
// ones, in name order; equal numbers ("_7", "_07") are in name order too.
//
//   auto calls = engine.resources().LoadAll<AudioClip>("Sounds/Call");
//   OrderByNumberAfterPrefix(calls, "Player-Call-Sound_");
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace wk {

std::optional<long long> NumberAfterPrefix(std::string_view name, std::string_view prefix);

// Sorts in place; T is anything with name() (clips, textures). Empty pointers go last.
template <typename T>
void OrderByNumberAfterPrefix(std::vector<std::shared_ptr<T>>& items, std::string_view prefix) {
  std::stable_sort(items.begin(), items.end(), [prefix](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    if (!a || !b) return a && !b;
    const std::optional<long long> na = NumberAfterPrefix(a->name(), prefix);
    const std::optional<long long> nb = NumberAfterPrefix(b->name(), prefix);
    if (na.has_value() != nb.has_value()) return na.has_value();
    if (na && *na != *nb) return *na < *nb;
    return std::string_view(a->name()) < std::string_view(b->name());
  });
}

}  // namespace wk
