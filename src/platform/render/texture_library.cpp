/*
 * Stores textures in a vector and maps each name to its position there. Entries are replaced but
 * never erased, which is what keeps an index valid.
 */
#include "platform/render/texture_library.h"

#include "platform/scene/engine.h"

namespace wk {

TextureLibrary& TextureLibrary::Of(Engine& engine) {
  if (auto* existing = engine.GetSystem<TextureLibrary>()) return *existing;
  return engine.AddSystem<TextureLibrary>();
}

const TextureLibrary* TextureLibrary::Find(const Engine& engine) { return engine.GetSystem<TextureLibrary>(); }

int TextureLibrary::Add(std::shared_ptr<Texture> texture) {
  if (!texture) return -1;
  auto it = byName_.find(texture->name());
  if (it != byName_.end()) {
    // Only the library's pointer changes; whoever already holds the old texture keeps it.
    textures_[static_cast<size_t>(it->second)] = std::move(texture);
    return it->second;
  }
  const int index = count();
  // The name must be read before the next line moves the pointer away.
  byName_.emplace(texture->name(), index);
  textures_.push_back(std::move(texture));
  return index;
}

std::shared_ptr<Texture> TextureLibrary::Get(int index) const {
  return index >= 0 && index < count() ? textures_[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<Texture> TextureLibrary::Get(std::string_view name) const { return Get(IndexOf(name)); }

int TextureLibrary::IndexOf(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

}  // namespace wk
