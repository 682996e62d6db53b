#pragma once
// Painter2D with OpenGL: quads collected into one vertex buffer and drawn in as few calls as
// the texture changes allow; text from the FontAtlas, whose pages are uploaded when they grow.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/font_atlas.h"
#include "desktop/gl_program.h"
#include "desktop/gpu_cache.h"
#include "platform/render/painter_2d.h"

namespace wk::desktop {

class GlPainter2D : public Painter2D {
 public:
  // Needs a current OpenGL context; null with `*error` set on failure.
  static std::unique_ptr<GlPainter2D> Create(std::unique_ptr<FontAtlas> font, GpuCache& cache, std::string* error);
  ~GlPainter2D() override;

  // Starts a frame of 2D drawing over a surface of `width` x `height` pixels.
  void Begin(int width, int height);
  // Draws what is batched and restores the 3D state the renderer expects.
  void End();

  Vector2 screenSize() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  void FillRect(const Rect& r, Color c) override;
  void FillQuad(const Vector2 corners[4], Color c) override;
  void DrawTexture(const Rect& r, const Texture& t, Color tint, const Rect& uv) override;
  void DrawText(std::string_view utf8, const Rect& box, float pixelSize, Color c, TextAlign align,
                const TextFlow& flow = {}) override;
  Vector2 MeasureText(std::string_view utf8, float pixelSize, const TextFlow& flow = {}) override;
  void PushClip(const Rect& r) override;
  void PopClip() override;

  int drawCalls() const { return drawCalls_; }
  FontAtlas& font() { return *font_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  enum class Mode { kColour, kCoverage };
  GlPainter2D(std::unique_ptr<FontAtlas> font, GpuCache& cache) : font_(std::move(font)), cache_(cache) {}
  void Bind(GLuint texture, Mode mode);
  void Quad(const Vector2 p[4], const Vector2 uv[4], Color c);
  void Flush();
  void ApplyClip();
  GLuint PageTexture(int page);

  std::unique_ptr<FontAtlas> font_;
  GpuCache& cache_;
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  std::vector<GLuint> pageTextures_;
  std::vector<uint64_t> pageVersions_;
  std::vector<Vertex> vertices_;
  std::vector<Rect> clips_;
  GLuint boundTexture_ = 0;
  Mode mode_ = Mode::kColour;
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0;
};

}  // namespace wk::desktop
