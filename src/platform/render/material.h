#pragma once
// A material asset: how a surface is shaded. Shared by every renderer that holds it; copy it
// (std::make_shared<Material>(*other)) to change one object's look alone.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/vector2.h"
#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace wk {

class TextureLibrary;

enum class ShaderKind {
  kLit,               // sun, point lights, shadows, fog
  kUnlit,             // colour and texture as they are (sky props, glowing things)
  kTransparentWater,  // blended, drawn after opaque surfaces, animated ripples
};

class Material {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";

  explicit Material(std::string name = "Material", Color c = Color::white(), ShaderKind kind = ShaderKind::kLit)
      : name(std::move(name)), color(c), shader(kind) {}

  std::string name;
  Color color;  // multiplies the texture and the mesh's vertex colours; alpha is used by water
  ShaderKind shader;
  Vector2 mainTextureScale{1, 1};  // tiling of the main texture
  float smoothness = 0.2f;         // strength of the sun's highlight

  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }
  // The main texture by its index in the engine's TextureLibrary, used while no main texture
  // is set directly; -1 for none.
  int mainTextureIndex = -1;
  // What the renderer draws with: the main texture, else the library's texture at the index.
  std::shared_ptr<Texture> ResolveMainTexture(const TextureLibrary* library) const;

  // Textures by property name; "_MainTex" is the main texture.
  void SetTexture(std::string_view property, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  bool HasTexture(std::string_view property) const { return GetTexture(property) != nullptr; }

 private:
  std::shared_ptr<Texture> mainTexture_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> slots_;
};

}  // namespace wk
