#pragma once
// The forward renderer of the desktop front-end. Each Draw shows the engine's current frame:
//   clear to the main camera's sky colour (black without a main camera, which draws no world);
//   the sun's shadow map when the quality has a shadow distance and the sun casts shadows;
//   every active renderer the VisibilitySystem marked visible, lit by the sun, up to four point
//   lights near the camera and a sky-tinted ambient, fogged towards the sky with distance;
//   particle effects as camera-facing billboards; water (blended) last of the world;
//   then in 2D: floating bars, the corner minimap, and the UI hook.
#include <memory>
#include <string>
#include <vector>

#include "desktop/gl_painter_2d.h"
#include "desktop/gl_program.h"
#include "desktop/gpu_cache.h"
#include "desktop/shadow_map.h"
#include "platform/render/painter_2d.h"
#include "platform/render/shadow_plan.h"

namespace wk {
class Engine;
class Camera;
class Light;
class MeshRenderer;
class TextureLibrary;
}  // namespace wk

namespace wk::desktop {

struct RendererOptions {
  std::string fontPath;  // empty: the first CJK font found (FindCjkFont)
};

struct RenderStats {
  int meshesDrawn = 0;
  int shadowCasters = 0;  // 0 when the frame had no shadows
  int particles = 0;
  int bars = 0;
  int markers = 0;
  int drawCalls = 0;
};

class Renderer {
 public:
  // Needs the window's OpenGL context to be current. Null with `*error` set when a shader does
  // not build or no CJK font can be found.
  static std::unique_ptr<Renderer> Create(const RendererOptions& options, std::string* error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Resize(int width, int height);
  void Draw(Engine& engine);
  // The screen UI, drawn over everything; null draws none. The hook must outlive its use.
  void SetUiHook(UiDrawHook* hook) { ui_ = hook; }
  Painter2D& painter() { return *painter_; }
  const RenderStats& stats() const { return stats_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct FrameLights;
  Renderer() = default;
  void DrawWorld(Engine& engine, const Camera& camera);
  void ShadowPass(const std::vector<MeshRenderer*>& renderers, const Camera& camera, const ShadowPlan& plan, Vector3 sunDir);
  void SurfacePass(const std::vector<MeshRenderer*>& list, bool water, const FrameLights& lights);
  void DrawMesh(GlProgram& program, MeshRenderer& r, bool withMaterial);
  void ParticlePass(Engine& engine, const Camera& camera, const Matrix4x4& viewProj);
  void DrawOverlays(Engine& engine, const Camera* camera);
  void DrawMiniMaps(Engine& engine);

  int width_ = 1280, height_ = 720;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<GlPainter2D> painter_;
  GlProgram surface_, depth_, particle_;
  ShadowMap shadow_;
  bool shadowsAvailable_ = false;
  std::shared_ptr<Texture> white_, circle_;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  std::vector<float> particleVertices_;
  std::vector<MeshRenderer*> all_, opaque_, water_;  // kept between frames to reuse their storage
  std::vector<Light*> pointLights_;
  UiDrawHook* ui_ = nullptr;
  const TextureLibrary* textures_ = nullptr;  // the drawn engine's, during Draw
  RenderStats stats_;
  float timeSeconds_ = 0.0f;
};

}  // namespace wk::desktop
