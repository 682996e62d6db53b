#pragma once
// Physics layers: every game object sits on one of 32 layers (GameObject::layer(), 0..31). Layers
// can carry names, registered once at start-up by the content; masks are bit sets of layers.
#include <initializer_list>
#include <string>
#include <string_view>

namespace wk {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  // The layer registered under `name`, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The name of `layer`, or "" when it has none (or is out of range).
  static std::string LayerToName(int layer);
  // The mask of the named layers; names without a layer add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <typename... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  // Names a layer. Throws std::out_of_range for a layer outside 0..31 and std::invalid_argument
  // for an empty name or a name another layer already carries. The built-in names are "Default" 0,
  // "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4 and "UI" 5.
  static void SetLayerName(int layer, std::string name);

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(value) >> layer & 1u) != 0;
  }
};

}  // namespace wk
