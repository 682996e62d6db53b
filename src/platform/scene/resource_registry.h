#pragma once
// Resources by path: templates and assets (clips, meshes, materials, controllers) registered by
// the content at start-up and loaded by the game by path ("NormalEnemies/Enemy_3", "Sounds/Call").
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/template.h"

namespace wk {

class ResourceRegistry {
 public:
  void RegisterTemplate(std::string path, Template t);
  const Template* FindTemplate(std::string_view path) const;
  bool HasTemplate(std::string_view path) const { return FindTemplate(path) != nullptr; }

  template <typename T>
  void RegisterAsset(std::string path, std::shared_ptr<T> asset) {
    assets_[std::move(path)] = AssetEntry{std::type_index(typeid(T)), std::move(asset)};
  }
  template <typename T>
  std::shared_ptr<T> Load(std::string_view path) const {
    auto it = assets_.find(std::string(path));
    if (it == assets_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(it->second.asset);
  }
  // Every asset of type T directly or indirectly under `folder` ("Sounds/Call"), in path order.
  template <typename T>
  std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) const {
    std::vector<std::shared_ptr<T>> out;
    std::string prefix = std::string(folder) + "/";
    for (auto it = assets_.lower_bound(prefix); it != assets_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it) {
      if (it->second.type == std::type_index(typeid(T))) out.push_back(std::static_pointer_cast<T>(it->second.asset));
    }
    return out;
  }

  void UnloadUnusedAssets() { ++unloadCount_; }
  int unloadCount() const { return unloadCount_; }

 private:
  struct AssetEntry {
    std::type_index type = std::type_index(typeid(void));
    std::shared_ptr<void> asset;
  };
  std::map<std::string, Template, std::less<>> templates_;
  std::map<std::string, AssetEntry> assets_;
  int unloadCount_ = 0;
};

}  // namespace wk
