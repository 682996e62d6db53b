#pragma once
// Numbered assets of a folder in the order of their numbers: every asset of type T under `folder`
// (ResourceRegistry::LoadAll), sorted by the integer after `prefix` in each asset's name()
// (OrderByNumberAfterPrefix: "_2" before "_10"; names without such a number last, by name).
//   auto skins = LoadAllNumbered<Texture>(engine.resources(), "SkinTextures", "SkinTexture_");
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/clip_order.h"
#include "platform/scene/resource_registry.h"

namespace wk {

template <typename T>
std::vector<std::shared_ptr<T>> LoadAllNumbered(const ResourceRegistry& resources, std::string_view folder,
                                                std::string_view prefix) {
  std::vector<std::shared_ptr<T>> items = resources.LoadAll<T>(folder);
  OrderByNumberAfterPrefix(items, prefix);
  return items;
}

}  // namespace wk
