#pragma once
// GPU copies of meshes and textures, keyed by the asset's id and refreshed when its version
// (or, for textures, the quality's texture step) changes. Copies unused for a while are freed,
// which bounds GPU memory without the assets knowing about the renderer.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace wk::desktop {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  uint64_t lastUsed = 0;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  int limit = -1;
  uint64_t lastUsed = 0;
};

class GpuCache {
 public:
  static constexpr uint64_t kEvictAfterFrames = 600;

  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh& Mesh(const wk::Mesh& mesh);
  // The texture at the quality's texture step `limit`.
  GLuint Texture(const wk::Texture& texture, int limit);
  // Advances the frame counter and frees copies not used for kEvictAfterFrames frames.
  void EndFrame();
  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

 private:
  static void Upload(GpuMesh& g, const wk::Mesh& mesh);
  static void Upload(GpuTexture& g, const wk::Texture& texture, int limit);
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  uint64_t frame_ = 0;
};

}  // namespace wk::desktop
