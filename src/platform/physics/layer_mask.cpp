/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers or bit masks.
 * Lookups scan the table in order, and SetLayerName keeps names unique so that a name leads to one
 * layer at most.
 */
#include "platform/physics/layer_mask.h"

#include <array>
#include <stdexcept>

namespace wk {
namespace {

// Layer names are project settings shared by every engine in the process, as in other engines.
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
  // layer 3 at the start.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    // Water (4) and UI (5) give 16 | 32 = 48. The shift is unsigned because layer 31 needs the top
    // bit.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
  }
  if (name.empty()) throw std::invalid_argument("a layer name cannot be empty");
  int existing = NameToLayer(name);
  // Giving a layer the name it already has is allowed.
  if (existing >= 0 && existing != layer) {
    throw std::invalid_argument("layer name '" + name + "' already names layer " + std::to_string(existing));
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace wk
