/*
 * Draws rectangles, textures and text by collecting quads in vertices_ and sending them to OpenGL
 * in batches. A batch has one texture, one mode and one clip, so Bind, PushClip, PopClip and a
 * changed glyph page call Flush before altering what pending quads depend on; this also keeps the
 * painting order. Drawing belongs between Begin, which resets the batch and sets the OpenGL state,
 * and End, which sends the last batch.
 */
#include "desktop/gl_painter_2d.h"

#include <algorithm>

#include "desktop/text_layout.h"

namespace wk::desktop {
namespace {
// Maps pixels to clip space without flipping y, so (0, 0) is the bottom-left corner. On a screen
// 1280 wide, x = 320 gives 320 / 1280 × 2 − 1 = −0.5.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyph pages have a single channel, so in coverage mode red scales the alpha and the colour comes
// from the vertex alone. Otherwise texture and vertex colour are multiplied.
const char* kFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uCoverage;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUV);
  fragColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";
}  // namespace

// Needs a current OpenGL context. If the shader does not build, the destructor runs with names
// that are still 0, which OpenGL's delete calls ignore.
std::unique_ptr<GlPainter2D> GlPainter2D::Create(std::unique_ptr<FontAtlas> font, GpuCache& cache, std::string* error) {
  std::unique_ptr<GlPainter2D> p(new GlPainter2D(std::move(font), cache));
  if (!p->program_.Build("2d", kVertex, kFragment, error)) return nullptr;
  glGenVertexArrays(1, &p->vao_);
  glGenBuffers(1, &p->vbo_);
  glBindVertexArray(p->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, p->vbo_);
  // The offsets below follow Vertex as Quad fills it: two floats of position, two of UV, four of
  // colour. The buffer must be bound while they are set, because the vertex array records it with
  // each attribute.
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  // One white pixel lets plain colours use the textured shader: colour × 1 is the colour.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &p->white_);
  glBindTexture(GL_TEXTURE_2D, p->white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with only level 0 loaded the texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  p->vertices_.reserve(6 * 4096);
  return p;
}

// The context that owns these objects has to be current here.
GlPainter2D::~GlPainter2D() {
  glDeleteTextures(1, &white_);
  for (GLuint t : pageTextures_) glDeleteTextures(1, &t);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlPainter2D::Begin(int width, int height) {
  // At least 1, since the vertex shader divides by the size.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  drawCalls_ = 0;
  clips_.clear();
  vertices_.clear();
  boundTexture_ = white_;
  mode_ = Mode::kColour;
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 +
  // 1 × 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Sets fixed values rather than those from before Begin, and leaves face culling off, so later 3D
// drawing must enable it if it needs it.
void GlPainter2D::End() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

// Quads that share texture and mode with the previous ones join the same batch; a change draws the
// pending ones first, with their own texture.
void GlPainter2D::Bind(GLuint texture, Mode mode) {
  if (texture == boundTexture_ && mode == mode_) return;
  Flush();
  boundTexture_ = texture;
  mode_ = mode;
}

// Sets the program, uniforms, texture and buffers anew for each batch, so other code may bind
// something else between flushes. Clearing the vector keeps its capacity for the next batch.
void GlPainter2D::Flush() {
  if (vertices_.empty()) return;
  program_.Use();
  program_.Set("uScreen", Vector2{static_cast<float>(width_), static_cast<float>(height_)});
  program_.Set("uTex", 0);
  program_.Set("uCoverage", mode_ == Mode::kCoverage ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, boundTexture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
}

// Splits the quad along the diagonal from corner 0 to corner 2, so corners must be given in order
// around the edge, with the UVs in the same order.
void GlPainter2D::Quad(const Vector2 p[4], const Vector2 uv[4], Color c) {
  auto v = [&](int i) { return Vertex{p[i].x, p[i].y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a}; };
  vertices_.insert(vertices_.end(), {v(0), v(1), v(2), v(0), v(2), v(3)});
}

void GlPainter2D::FillRect(const Rect& r, Color c) {
  const Vector2 p[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  FillQuad(p, c);
}

void GlPainter2D::FillQuad(const Vector2 corners[4], Color c) {
  Bind(white_, Mode::kColour);
  const Vector2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
  Quad(corners, uv, c);
}

void GlPainter2D::DrawTexture(const Rect& r, const Texture& t, Color tint, const Rect& uvRect) {
  // The texture is looked up before Bind, which may flush the earlier batch; Flush binds that
  // batch's own texture itself, so the lookup cannot disturb it.
  Bind(cache_.Texture(t, 0), Mode::kColour);
  const Vector2 p[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  const float u0 = uvRect.x, v0 = uvRect.y, u1 = uvRect.x + uvRect.width, v1 = uvRect.y + uvRect.height;
  const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  Quad(p, uv, tint);
}

// Adds textures until there is one per atlas page, then uploads the requested page if it changed.
// Recorded versions start at 0 and a page's at 1, so a new texture is always filled on its first
// use.
GLuint GlPainter2D::PageTexture(int page) {
  const auto& pages = font_->pages();
  while (pageTextures_.size() < pages.size()) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pageTextures_.push_back(t);
    pageVersions_.push_back(0);
  }
  const AtlasPage& p = pages[static_cast<size_t>(page)];
  if (pageVersions_[static_cast<size_t>(page)] != p.version) {
    Flush();  // the batch may still sample the old page contents
    glBindTexture(GL_TEXTURE_2D, pageTextures_[static_cast<size_t>(page)]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasPage::kSize, AtlasPage::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, p.coverage.data());
    pageVersions_[static_cast<size_t>(page)] = p.version;
  }
  return pageTextures_[static_cast<size_t>(page)];
}

void GlPainter2D::DrawText(std::string_view utf8, const Rect& box, float pixelSize, Color c, TextAlign align,
                           const TextFlow& flow) {
  TextLayout layout = LayoutText(*font_, utf8, box, pixelSize, align, flow);
  // Turns page pixels into UVs: with pages of 1024, pixel 512 is at 0.5.
  const float s = 1.0f / static_cast<float>(AtlasPage::kSize);
  for (const PlacedGlyph& pg : layout.glyphs) {
    const Glyph& g = *pg.glyph;
    // Called per glyph because one text can span several pages; glyphs in a row on the same page
    // still share a batch.
    Bind(PageTexture(g.page), Mode::kCoverage);
    const Rect& r = pg.rect;
    const Vector2 p[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    // Page rows run top-down from the glyph's top: the bottom of the quad samples its last row.
    const float u0 = static_cast<float>(g.x) * s, u1 = static_cast<float>(g.x + g.width) * s;
    const float vTop = static_cast<float>(g.y) * s, vBottom = static_cast<float>(g.y + g.height) * s;
    const Vector2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    Quad(p, uv, c);
  }
}

Vector2 GlPainter2D::MeasureText(std::string_view utf8, float pixelSize, const TextFlow& flow) {
  // Runs the same layout as DrawText, with an empty box, and keeps only the size. New glyphs may
  // be rasterised, but nothing is drawn.
  return LayoutText(*font_, utf8, {}, pixelSize, TextAlign::kUpperLeft, flow).size;
}

void GlPainter2D::PushClip(const Rect& r) {
  // Quads already collected belong to the old clip and must be drawn before it changes.
  Flush();
  Rect clip = r;
  if (!clips_.empty()) {
    const Rect& o = clips_.back();
    float x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
    float x1 = std::min(o.x + o.width, r.x + r.width), y1 = std::min(o.y + o.height, r.y + r.height);
    // A nested clip can only shrink: x from 0 to 100 with a pushed 50 to 150 leaves 50 to 100.
    // Rectangles that do not meet get size 0, which hides everything until the pop.
    clip = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
  }
  clips_.push_back(clip);
  ApplyClip();
}

void GlPainter2D::PopClip() {
  // A pop without a matching push does nothing.
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  ApplyClip();
}

void GlPainter2D::ApplyClip() {
  if (clips_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const Rect& c = clips_.back();
  glEnable(GL_SCISSOR_TEST);
  // Scissor coordinates count from the bottom-left like the painter's own, so no flip is needed.
  // The casts drop fractions: x = 10.7 becomes 10.
  glScissor(static_cast<GLint>(c.x), static_cast<GLint>(c.y), static_cast<GLsizei>(c.width), static_cast<GLsizei>(c.height));
}

}  // namespace wk::desktop
