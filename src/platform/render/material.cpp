/*
 * Keeps the main texture in its own field and other textures in a map by property name.
 */
#include "platform/render/material.h"

#include "platform/render/texture_library.h"

namespace wk {

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> t) {
  if (property == kMainTexture) {
    mainTexture_ = std::move(t);
    return;
  }
  // Null removes the entry, so the map never stores a null texture.
  if (t) {
    slots_[std::string(property)] = std::move(t);
  } else if (auto it = slots_.find(property); it != slots_.end()) {
    slots_.erase(it);
  }
}

std::shared_ptr<Texture> Material::ResolveMainTexture(const TextureLibrary* library) const {
  if (mainTexture_) return mainTexture_;
  return library ? library->Get(mainTextureIndex) : nullptr;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  // Ignores mainTextureIndex: only ResolveMainTexture falls back to the library.
  if (property == kMainTexture) return mainTexture_;
  auto it = slots_.find(property);
  return it == slots_.end() ? nullptr : it->second;
}

}  // namespace wk
