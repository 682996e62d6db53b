/*
 * Uploads meshes and textures on demand and hands out their OpenGL names. Mesh and Texture find or
 * create the entry for an asset's id, call Upload when the stored version (or texture limit)
 * differs, and stamp the entry with frame_. EndFrame advances that counter and frees entries whose
 * stamp is too old. It belongs after the frame's drawing, because a reference or name handed out
 * earlier may be gone once it returns.
 */
#include "desktop/gpu_cache.h"

#include <vector>

namespace wk::desktop {
namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

void Free(GpuMesh& g) {
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
  glDeleteVertexArrays(1, &g.vao);
}
}  // namespace

// Deleting the names needs the OpenGL context to be still current.
GpuCache::~GpuCache() {
  for (auto& [id, g] : meshes_) Free(g);
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
}

// The map does not move its entries when it grows, so the returned reference holds until EndFrame
// evicts this mesh.
const GpuMesh& GpuCache::Mesh(const wk::Mesh& mesh) {
  GpuMesh& g = meshes_[mesh.id()];
  if (g.version != mesh.version()) Upload(g, mesh);
  g.lastUsed = frame_;
  return g;
}

GLuint GpuCache::Texture(const wk::Texture& texture, int limit) {
  GpuTexture& g = textures_[texture.id()];
  // A new entry has limit -1, so a first request with limit 0 or more uploads even if the versions
  // happen to match.
  if (g.version != texture.version() || g.limit != limit) Upload(g, texture, limit);
  g.lastUsed = frame_;
  return g.id;
}

void GpuCache::Upload(GpuMesh& g, const wk::Mesh& mesh) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  // The positions set the vertex count. Shorter normal, uv or colour lists are filled up with up,
  // a default Vector2 and white, so a mesh with positions alone still gives complete vertices.
  const size_t n = mesh.positions().size();
  std::vector<float> data(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    float* v = &data[i * kFloatsPerVertex];
    Vector3 p = mesh.positions()[i];
    Vector3 nn = i < mesh.normals().size() ? mesh.normals()[i] : Vector3::up();
    Vector2 uv = i < mesh.uvs().size() ? mesh.uvs()[i] : Vector2{};
    Color c = i < mesh.colors().size() ? mesh.colors()[i] : Color::white();
    const float vertex[kFloatsPerVertex] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    std::copy(vertex, vertex + kFloatsPerVertex, v);
  }
  // The vertex array records the index buffer binding and the attribute layout, so it is bound
  // first and released before anything else can change it.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  // Attributes 0 to 3 start at floats 0, 3, 6 and 8, that is at bytes 0, 12, 24 and 32 of a
  // 48-byte vertex.
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[a]);
  }
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh.indices().size());
  g.version = mesh.version();
}

void GpuCache::Upload(GpuTexture& g, const wk::Texture& texture, int limit) {
  if (!g.id) glGenTextures(1, &g.id);
  TextureImage img = texture.Level(limit);
  // This binds on whichever texture unit is active, so callers select their unit before asking for
  // a texture.
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // Rebuilt after each new level 0, since the bilinear minifying filter below reads the smaller
  // levels.
  glGenerateMipmap(GL_TEXTURE_2D);
  const GLint wrap = texture.wrap == TextureWrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.bilinear ? GL_LINEAR : GL_NEAREST);
  g.version = texture.version();
  g.limit = limit;
}

void GpuCache::EndFrame() {
  ++frame_;
  // The maps are walked once in 60 frames to keep the cost low. A copy last used at frame 5
  // survives the walk at 600 (595 frames old) and is freed at 660 (655 frames old).
  if (frame_ % 60 != 0) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace wk::desktop
