/*
 * Draws a frame of the engine's scene with OpenGL: the world first, then bars, minimaps and the
 * user interface on top. DrawWorld gathers lights and meshes into FrameLights and reusable lists,
 * then runs the shadow, opaque, particle and water passes in that order, because later ones need
 * the depth or colours left by earlier ones. Mesh and texture copies come from the shared
 * GpuCache, which the 2D painter uses too. The passes rely on the state set by EnableWorldState
 * and put back what they change.
 */
#include "desktop/renderer.h"

#include <algorithm>
#include <cmath>

#include "desktop/font_locator.h"
#include "desktop/scene_shaders.h"
#include "platform/render/camera.h"
#include "platform/render/floating_bar.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mini_map.h"
#include "platform/render/particle_effect.h"
#include "platform/render/quality_settings.h"
#include "platform/render/texture_library.h"
#include "platform/render/visibility_system.h"
#include "platform/scene/engine.h"

namespace wk::desktop {

// Filled once per frame by DrawWorld and read by the surface passes. The point light arrays are
// flat because they are uploaded as they are: light i takes floats 3i to 3i + 2 of pointPos and
// pointColor. Entries from pointCount on stay zero.
struct Renderer::FrameLights {
  Vector3 sunDir;
  Vector3 sunColor;
  Vector3 ambient;
  Color fog;
  Vector2 fogRange;
  Vector3 cameraPos;
  Matrix4x4 viewProj;
  ShadowPlan shadows;
  int pointCount = 0;
  float pointPos[3 * shaders::kMaxPointLights] = {};
  float pointColor[3 * shaders::kMaxPointLights] = {};
  float pointRange[shaders::kMaxPointLights] = {};
};

namespace {
Vector3 Rgb(Color c, float scale = 1.0f) { return {c.r * scale, c.g * scale, c.b * scale}; }

std::shared_ptr<Texture> SoftCircle() {
  const int n = 64;
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 255);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      px[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(std::clamp((1.0f - d) * 16.0f, 0.0f, 1.0f) * 255);
    }
  }
  auto t = std::make_shared<Texture>("circle", n, n, std::move(px));
  t->wrap = TextureWrap::kClamp;
  return t;
}

// The state for opaque meshes. ParticlePass calls it again after blending, so the water pass
// starts from the same settings.
void EnableWorldState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // triangles wind clockwise seen from the front
  glDisable(GL_BLEND);
}
}  // namespace

// Needs a current OpenGL context. Each step returns null on failure, and the half-built renderer
// is then destroyed, which works because the destructor skips names that are still 0.
std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string* error) {
  std::unique_ptr<Renderer> r(new Renderer());
  std::string fontPath = options.fontPath.empty() ? FindCjkFont(error) : options.fontPath;
  if (fontPath.empty()) return nullptr;
  auto font = FontAtlas::Open(fontPath, error);
  if (!font) return nullptr;
  r->cache_ = std::make_unique<GpuCache>();
  r->painter_ = GlPainter2D::Create(std::move(font), *r->cache_, error);
  if (!r->painter_) return nullptr;
  if (!r->surface_.Build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, error) ||
      !r->depth_.Build("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment, error) ||
      !r->particle_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment, error)) {
    return nullptr;
  }
  // A missing shadow map is not an error: the result is only remembered, and DrawWorld then uses
  // an empty shadow plan.
  r->shadowsAvailable_ = r->shadow_.Create();
  r->white_ = Texture::Solid("white", Color::white(), 1);
  r->circle_ = SoftCircle();
  glGenVertexArrays(1, &r->particleVao_);
  glGenBuffers(1, &r->particleVbo_);
  glBindVertexArray(r->particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, r->particleVbo_);
  // A vertex takes 36 bytes, with the corner at byte 12 and the colour at byte 20. ParticlePass
  // has to append its floats in this order.
  const GLsizei stride = 9 * sizeof(float);  // position 3, corner 2, colour 4
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return r;
}

Renderer::~Renderer() {
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
}

// Sizes of 0 are raised to 1, so the viewport and the painter get a surface of at least one pixel.
void Renderer::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void Renderer::Draw(Engine& engine) {
  stats_ = {};
  timeSeconds_ = static_cast<float>(engine.time().unscaledTime);
  textures_ = TextureLibrary::Find(engine);
  // The world shows what the visibility pass decided; make sure there is one.
  if (!engine.GetSystem<VisibilitySystem>()) VisibilitySystem::Install(engine).Refresh();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  // glClear obeys the scissor rectangle, so one left enabled would keep part of the old picture.
  glDisable(GL_SCISSOR_TEST);
  const Camera* camera = Camera::Main(engine);
  const Color sky = camera ? camera->backgroundColor : Color::black();
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  // With depth writes off, glClear would leave the old depth values in place and the new frame
  // would be tested against them.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Under a screen-filling opaque menu the world would only be drawn to be painted over.
  const bool hidden = ui_ && ui_->CoversScreen({static_cast<float>(width_), static_cast<float>(height_)});
  if (camera && !hidden) DrawWorld(engine, *camera);
  DrawOverlays(engine, camera);
  // Added after DrawOverlays, because the painter draws its last batch in End.
  stats_.drawCalls += painter_->drawCalls();
  // Comes last: it advances the frame counter that marks copies as used, and may free old ones.
  cache_->EndFrame();
}

void Renderer::DrawWorld(Engine& engine, const Camera& camera) {
  const ViewportRect& vr = camera.rect;
  // The camera's rectangle is in fractions of the surface: a width of 0.5 on 1280 pixels gives
  // 640. Width and height are kept at 1 or more, so the aspect division is defined.
  const int vx = static_cast<int>(vr.x * static_cast<float>(width_)), vy = static_cast<int>(vr.y * static_cast<float>(height_));
  const int vw = std::max(static_cast<int>(vr.width * static_cast<float>(width_)), 1);
  const int vh = std::max(static_cast<int>(vr.height * static_cast<float>(height_)), 1);
  const float aspect = static_cast<float>(vw) / static_cast<float>(vh);

  FrameLights lights;
  const Light* sun = Light::FindSun(engine);
  // Without a sun there is still a unit direction, slanting downwards, for the shader to use.
  lights.sunDir = sun ? sun->transform().forward() : Vector3{0.3f, -1.0f, 0.4f}.normalized();
  lights.sunColor = sun ? Rgb(sun->color, sun->intensity) : Vector3{};
  const Color sky = camera.backgroundColor;
  // A constant 0.12 keeps shapes visible under a black sky; a sky channel of 0.8 gives 0.28 + 0.12
  // = 0.40.
  lights.ambient = Rgb(sky, 0.35f) + Vector3{0.12f, 0.12f, 0.12f};
  lights.fog = sky;
  // With a far plane of 1000 the range is 350 to 1000. The fog colour is the clear colour, so
  // distant surfaces can blend into the background.
  lights.fogRange = {camera.farClipPlane * 0.35f, camera.farClipPlane};
  lights.cameraPos = camera.transform().position();
  lights.viewProj = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();
  lights.shadows = shadowsAvailable_ ? ShadowPlan::For(sun) : ShadowPlan{};

  // This list and the mesh lists below are members reused from frame to frame to save allocations,
  // so they must be cleared before filling.
  std::vector<Light*>& points = pointLights_;
  points.clear();
  for (Light* l : engine.FindObjectsOfType<Light>()) {
    if (l->type == LightType::kPoint && l->isActiveAndEnabled() && l->range > 0.0f) points.push_back(l);
  }
  // Nearest to the camera first, so that the shader's limit drops the farthest lights. Squared
  // distances order the same way and need no root.
  std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
    return (a->transform().position() - lights.cameraPos).sqrMagnitude() < (b->transform().position() - lights.cameraPos).sqrMagnitude();
  });
  for (Light* l : points) {
    if (lights.pointCount == shaders::kMaxPointLights) break;
    const int i = lights.pointCount++;
    Vector3 p = l->transform().position(), c = Rgb(l->color, l->intensity);
    for (int k = 0; k < 3; ++k) {
      lights.pointPos[i * 3 + k] = p[k];
      lights.pointColor[i * 3 + k] = c[k];
    }
    lights.pointRange[i] = l->range;
  }

  std::vector<MeshRenderer*>&all = all_, &opaque = opaque_, &water = water_;
  all.clear();
  opaque.clear();
  water.clear();
  for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    const Mesh* m = r->mesh();
    // These checks let the later passes use the mesh and material without testing for null.
    if (!m || m->indices().empty() || !r->enabled() || !r->material()) continue;
    // Added before the visibility test, since an object out of sight can still throw a shadow into
    // view.
    all.push_back(r);
    if (!r->isVisible()) continue;
    (r->material()->shader == ShaderKind::kTransparentWater ? water : opaque).push_back(r);
  }
  if (lights.shadows.enabled) ShadowPass(all, camera, lights.shadows, lights.sunDir);

  // Set after the shadow pass, which draws into its own map and ends with the full surface size.
  glViewport(vx, vy, vw, vh);
  EnableWorldState();
  // Opaque surfaces lay down the depth that particles and water are tested against. Water comes
  // after the particles, so it blends over those already drawn.
  SurfacePass(opaque, false, lights);
  ParticlePass(engine, camera, lights.viewProj);
  // Farthest first, because blending is correct only from back to front. The order goes by the
  // centres of the bounds.
  std::sort(water.begin(), water.end(), [&](MeshRenderer* a, MeshRenderer* b) {
    return (a->bounds().center - lights.cameraPos).sqrMagnitude() > (b->bounds().center - lights.cameraPos).sqrMagnitude();
  });
  SurfacePass(water, true, lights);
  // The overlays cover the whole surface, not just the camera's part.
  glViewport(0, 0, width_, height_);
}

void Renderer::ShadowPass(const std::vector<MeshRenderer*>& renderers, const Camera& camera, const ShadowPlan& plan,
                          Vector3 sunDir) {
  // The shadowed area is centred half the plan's distance ahead of the camera. For a distance of
  // 100 the centre is 50 ahead and the radius 60, so along the view it reaches from 10 behind the
  // camera to 110 in front.
  const float radius = plan.distance * 0.6f;
  const Vector3 centre = camera.transform().position() + camera.transform().forward() * (plan.distance * 0.5f);
  shadow_.Aim(centre, sunDir, radius);
  shadow_.BeginPass();
  depth_.Use();
  depth_.Set("uLightViewProj", shadow_.lightViewProj());
  for (MeshRenderer* r : renderers) {
    if (!r->castShadows) continue;
    // With radius 60 the limit is 90: a caster 100 away whose extents measure 15 counts as 85 and
    // is drawn, while one measuring 5 counts as 95 and is skipped.
    const Bounds b = r->bounds();
    // Only casters near the shadowed square; tall or long ones by their size.
    if ((b.center - centre).magnitude() - b.extents.magnitude() > radius * 1.5f) continue;
    DrawMesh(depth_, *r, false);
    ++stats_.shadowCasters;
  }
  shadow_.EndPass(width_, height_);
}

// Sets what is common to the whole list once; DrawMesh adds what differs per object. An empty list
// returns before any state is touched.
void Renderer::SurfacePass(const std::vector<MeshRenderer*>& list, bool water, const FrameLights& lights) {
  if (list.empty()) return;
  if (water) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Water still tests depth but does not write it, so one sheet does not hide another that is
    // drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // water is seen from below when swimming
  }
  GlProgram& p = surface_;
  p.Use();
  p.Set("uViewProj", lights.viewProj);
  p.Set("uSunDir", lights.sunDir);
  p.Set("uSunColor", lights.sunColor);
  p.Set("uAmbient", lights.ambient);
  p.Set("uCameraPos", lights.cameraPos);
  p.Set("uFogColor", Rgb(lights.fog));
  p.Set("uFog", lights.fogRange);
  p.Set("uTime", timeSeconds_);
  // The samplers name texture units: DrawMesh binds the material's texture to unit 0, and the
  // shadow map is bound to unit 1 below.
  p.Set("uMainTex", 0);
  p.Set("uShadowMap", 1);
  p.Set("uPointCount", lights.pointCount);
  // The arrays are sent at full length; uPointCount says how many entries were filled.
  glUniform3fv(p.Location("uPointPos"), shaders::kMaxPointLights, lights.pointPos);
  glUniform3fv(p.Location("uPointColor"), shaders::kMaxPointLights, lights.pointColor);
  glUniform1fv(p.Location("uPointRange"), shaders::kMaxPointLights, lights.pointRange);
  const ShadowPlan& s = lights.shadows;
  // 0 is no shadows, 1 plain and 2 soft.
  p.Set("uShadowMode", s.enabled ? (s.soft ? 2 : 1) : 0);
  p.Set("uShadowStrength", s.strength);
  p.Set("uShadowTexel", shadow_.texel());
  p.Set("uLightViewProj", shadow_.lightViewProj());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_.depthTexture());
  for (MeshRenderer* r : list) {
    DrawMesh(p, *r, true);
    ++stats_.meshesDrawn;
  }
  if (water) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  }
}

// The program must already be in use, as setting a uniform acts on the current one. Without a
// material only the model matrix is set, which is how the shadow pass calls it.
void Renderer::DrawMesh(GlProgram& p, MeshRenderer& r, bool withMaterial) {
  const Matrix4x4 model = r.transform().localToWorldMatrix();
  p.Set("uModel", model);
  if (withMaterial) {
    const Material& m = *r.material();
    // The inverse transpose keeps normals perpendicular under uneven scale: a stretch of 2 along x
    // scales the normal's x by 0.5. The shader has to normalise the length if it needs unit
    // normals.
    p.SetMatrix3("uNormalMatrix", model.inverse().transpose());
    p.Set("uColor", m.color);
    p.Set("uUVScale", m.mainTextureScale);
    p.Set("uSmoothness", m.smoothness);
    p.Set("uReceiveShadows", r.receiveShadows ? 1 : 0);
    p.Set("uShading", m.shader == ShaderKind::kUnlit ? shaders::kShadingUnlit
                      : m.shader == ShaderKind::kTransparentWater ? shaders::kShadingWater
                                                                  : shaders::kShadingLit);
    // Holding the shared pointer keeps the texture alive while the cache may be uploading from it;
    // without one, the white texture is bound.
    const std::shared_ptr<Texture> main = m.ResolveMainTexture(textures_);
    const Texture& tex = main ? *main : *white_;
    // Unit 0 is selected before the cache is asked, because an upload binds the texture itself and
    // would otherwise replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->Texture(tex, QualitySettings::masterTextureLimit()));
  }
  // Fetched before binding, since an upload ends by unbinding the vertex array.
  const GpuMesh& g = cache_->Mesh(*r.mesh());
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
}

// Builds a camera-facing square per particle on the CPU and draws them all in one call. Spanning
// the squares with the camera's right and up vectors turns them towards the viewer.
void Renderer::ParticlePass(Engine& engine, const Camera& camera, const Matrix4x4& viewProj) {
  particleVertices_.clear();
  const Vector3 right = camera.transform().right(), up = camera.transform().up();
  for (const ParticleEffect* fx : engine.FindObjectsOfType<ParticleEffect>()) {
    if (!fx->enabled()) continue;
    for (const Particle& p : fx->particles()) {
      const Color c = fx->ColorOf(p);
      const float h = fx->SizeOf(p) * 0.5f;
      // Two triangles that share the diagonal from (-1, -1) to (1, 1). With h as half the size, a
      // particle of size 2 reaches 1 unit to each side; its six vertices add 54 floats.
      const float corners[6][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
      for (const auto& k : corners) {
        Vector3 v = p.position + right * (k[0] * h) + up * (k[1] * h);
        particleVertices_.insert(particleVertices_.end(), {v.x, v.y, v.z, k[0], k[1], c.r, c.g, c.b, c.a});
      }
      ++stats_.particles;
    }
  }
  if (particleVertices_.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Particles are hidden by nearer opaque surfaces but leave no depth, so they do not cut holes
  // into each other or into the water.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  particle_.Use();
  particle_.Set("uViewProj", viewProj);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)), particleVertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size() / 9));
  glBindVertexArray(0);
  ++stats_.drawCalls;
  EnableWorldState();
}

// Later items cover earlier ones: bars, then minimaps, then the user interface. Without a camera
// the bars are left out, as they have to be placed through it, but the rest is still drawn.
void Renderer::DrawOverlays(Engine& engine, const Camera* camera) {
  painter_->Begin(width_, height_);
  if (camera) {
    for (const FloatingBar* bar : engine.FindObjectsOfType<FloatingBar>()) {
      BarPlacement p = bar->Place(*camera, width_, height_);
      if (!p.onScreen) continue;
      const Rect& b = p.background;
      // One pixel larger on each side than the background, which leaves a thin dark frame around
      // the bar.
      painter_->FillRect({b.x - 1, b.y - 1, b.width + 2, b.height + 2}, Color(0, 0, 0, 0.8f));
      painter_->FillRect(b, bar->backgroundColor);
      painter_->FillRect(p.fill, bar->fillColor);
      ++stats_.bars;
    }
  }
  DrawMiniMaps(engine);
  if (ui_) ui_->DrawUi(*painter_);
  painter_->End();
}

namespace {
// Corners of a marker shape of `size` pixels at `c`, turned `degrees` clockwise.
void ShapeCorners(MarkerShape shape, Vector2 c, float size, float degrees, Vector2 out[4]) {
  const float h = size * 0.5f;
  Vector2 local[4];
  switch (shape) {
    case MarkerShape::kDiamond: local[0] = {0, h}, local[1] = {h, 0}, local[2] = {0, -h}, local[3] = {-h, 0}; break;
    // The last corner is repeated, so the four-cornered shape has the outline of a triangle.
    case MarkerShape::kTriangle: local[0] = {0, h}, local[1] = {h, -h}, local[2] = {-h, -h}, local[3] = {-h, -h}; break;
    // The third corner is pulled in to form the notch at the tail: at size 14, h is 7, the wings
    // end at y = -7 and the notch lies at -2.8.
    case MarkerShape::kArrow: local[0] = {0, h}, local[1] = {h * 0.8f, -h}, local[2] = {0, -h * 0.4f}, local[3] = {-h * 0.8f, -h}; break;
    default: local[0] = {-h, -h}, local[1] = {-h, h}, local[2] = {h, h}, local[3] = {h, -h}; break;
  }
  // At 90 degrees the cosine is 0 and the sine -1, so the tip at (0, h) moves to (h, 0) and points
  // right.
  const float a = -degrees * 3.14159265f / 180.0f;  // clockwise on a y-up screen
  const float cs = std::cos(a), sn = std::sin(a);
  for (int i = 0; i < 4; ++i) out[i] = {c.x + local[i].x * cs - local[i].y * sn, c.y + local[i].x * sn + local[i].y * cs};
}
}  // namespace

// Paints each active map from back to front: border, background, markers and the target arrow. The
// border is filled as a rectangle two pixels larger on each side, most of which the background
// then covers.
void Renderer::DrawMiniMaps(Engine& engine) {
  for (const MiniMap* map : engine.FindObjectsOfType<MiniMap>()) {
    if (!map->isActiveAndEnabled()) continue;
    const Rect r = map->ScreenRect(width_, height_);
    painter_->FillRect({r.x - 2, r.y - 2, r.width + 4, r.height + 4}, map->borderColor);
    painter_->FillRect(r, map->backgroundColor);
    // The picture is drawn only when BackgroundUv returns true; otherwise the plain background
    // colour stays.
    if (Rect uv; map->background && map->BackgroundUv(engine, uv)) painter_->DrawTexture(r, *map->background, Color::white(), uv);
    // Markers near the edge are cut off at the map's rectangle. The pop at the end of the loop
    // body must stay paired with this, or the clip would carry over to the next map and the user
    // interface.
    painter_->PushClip(r);
    for (const MarkerPlacement& p : map->PlaceMarkers(engine, width_, height_)) {
      const MiniMapMarker& m = *p.marker;
      const float s = p.size;
      // An icon takes precedence over the shape. The circle is a tinted texture because FillQuad
      // has only four corners to offer.
      if (m.icon) {
        painter().DrawTexture({p.position.x - s * 0.5f, p.position.y - s * 0.5f, s, s}, *m.icon, m.color);
      } else if (m.shape == MarkerShape::kCircle) {
        painter().DrawTexture({p.position.x - s * 0.5f, p.position.y - s * 0.5f, s, s}, *circle_, m.color);
      } else {
        Vector2 q[4];
        ShapeCorners(m.shape, p.position, s, p.rotation, q);
        painter_->FillQuad(q, m.color);
      }
      ++stats_.markers;
    }
    if (map->drawTargetArrow && map->target) {
      Vector2 q[4];
      // The heading is taken relative to the map's own turn: a target facing 90 degrees on a map
      // turned by 90 gives 0, an arrow pointing straight up.
      const float heading = map->target->transform().eulerAngles().y - map->MapRotation();
      ShapeCorners(MarkerShape::kArrow, r.center(), 14.0f, heading, q);
      painter_->FillQuad(q, map->arrowColor);
    }
    painter_->PopClip();
  }
}

}  // namespace wk::desktop
