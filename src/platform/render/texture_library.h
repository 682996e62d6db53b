#pragma once
// The engine's textures by index and by name: skins, tattoos and UI sprites that game code and
// materials refer to by number ("texture 3 of the skins") or by picture name. One per engine,
// added on first use. Indices stay fixed for the engine's life; adding a texture under a name
// already present replaces it at the same index.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"
#include "platform/scene/engine_system.h"

namespace wk {

class Engine;

class TextureLibrary : public EngineSystem {
 public:
  static TextureLibrary& Of(Engine& engine);
  // Null when the engine has none yet (nothing was ever added).
  static const TextureLibrary* Find(const Engine& engine);

  // The texture's index; a null texture is refused (-1).
  int Add(std::shared_ptr<Texture> texture);
  // Null for an index or name that is not there.
  std::shared_ptr<Texture> Get(int index) const;
  std::shared_ptr<Texture> Get(std::string_view name) const;
  int IndexOf(std::string_view name) const;  // -1 when absent
  int count() const { return static_cast<int>(textures_.size()); }

 private:
  // Looked up by string_view without building a string: the UI resolves sprite names every frame.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::shared_ptr<Texture>> textures_;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;
};

}  // namespace wk
