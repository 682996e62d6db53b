// Frame time at 1280x720 for a field of a few hundred primitives on a terrain, split into the
// simulation (engine frame with the visibility pass) and the drawing (our renderer), beside
// baselines measured in the same run on the same window: the same meshes drawn by a minimal raw
// OpenGL loop (one shader, no shadows, no materials, no overlays), a bare clear, and the engine
// frame without the visibility pass. Runs on the machine's display, or on a private Xvfb
// display when there is none.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_window.h"
#include "desktop/gl_program.h"
#include "desktop/renderer.h"
#include "desktop/virtual_display.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/floating_bar.h"
#include "platform/render/heightfield_mesh.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/visibility_system.h"
#include "platform/scene/engine.h"
#include "support/ratio_main.h"

namespace {

using namespace wk;

// Enough for 80 objects of each of the five meshes and, at every twentieth object, 20 floating
// bars.
constexpr int kObjects = 400;
constexpr double kFrame = 1.0 / 60.0;

// Turns its object a little every frame, so transforms and bounds change as in play.
class Spinner : public Behaviour {
 protected:
  // Degrees per second scaled by the frame's time: at 1/60 s each frame adds 0.75 degrees.
  void Update() override { transform().Rotate({0, 45.0f * Time::deltaTime(), 0}); }
};

// The one window, renderer and world that the benchmarks share. A null window means that setup
// failed, and error says why. Members are destroyed in reverse order, so the display outlives the
// window and the window outlives the renderer.
struct Bench {
  std::unique_ptr<desktop::VirtualDisplay> display;
  std::unique_ptr<desktop::DesktopWindow> window;
  std::unique_ptr<desktop::Renderer> renderer;
  std::unique_ptr<Engine> engine;
  std::string error;
};

// Function-local, so it is built at the first call, which main makes before the benchmarks run.
Bench& State() {
  static Bench b;
  return b;
}

// Fills an engine with the same scene on each call, since the heights come from a formula and the
// random values from a fixed seed. The visibility pass is the one difference between the shared
// world and its baseline.
void BuildScene(Engine& engine, bool withVisibility) {
  engine.Build([&] {
    Heightfield hf(129, 129, 200, 200);
    std::vector<float> heights;
    for (int z = 0; z < 129; ++z) {
      // Heights stay between 12 * 0.2 = 2.4 and 12 * 0.8 = 9.6.
      for (int x = 0; x < 129; ++x) heights.push_back(12.0f * (0.5f + 0.3f * std::sin(x * 0.11f) * std::cos(z * 0.13f)));
    }
    hf.SetHeights(heights);
    GameObject* ground = engine.CreateGameObject("Terrain");
    // Puts the corner of the 200-wide field at -100, so the ground is centred on the origin.
    ground->transform().SetPosition({-100, 0, -100});
    ground->AddComponent<MeshFilter>(BuildHeightfieldMesh(hf));
    ground->AddComponent<MeshRenderer>(std::make_shared<Material>("ground", Color(0.35f, 0.6f, 0.25f)))->castShadows = false;

    const std::shared_ptr<Mesh> meshes[] = {PrimitiveMesh::Cube(), PrimitiveMesh::Sphere(), PrimitiveMesh::Capsule(),
                                            PrimitiveMesh::Cylinder(), PrimitiveMesh::Cone()};
    Random rng(11);
    for (int i = 0; i < kObjects; ++i) {
      GameObject* go = engine.CreateGameObject("thing");
      float x = rng.RangeFloat(-60, 60), z = rng.RangeFloat(-20, 90);
      // The heightfield counts from its own corner, so world x = -60 is looked up at 40. The extra
      // 1 lifts the object above the surface.
      go->transform().SetPosition({x, hf.GetInterpolatedHeight(x + 100, z + 100) + 1.0f, z});
      go->AddComponent<MeshFilter>(meshes[i % 5]);
      Color c(rng.RangeFloat(0.2f, 1), rng.RangeFloat(0.2f, 1), rng.RangeFloat(0.2f, 1));
      go->AddComponent<MeshRenderer>(std::make_shared<Material>("m", c));
      go->AddComponent<Spinner>();
      // Twenty is a multiple of five, so the bars land on cubes only.
      if (i % 20 == 0) go->AddComponent<FloatingBar>()->SetFill(0.7f);
    }
    GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->set_tag(Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 18, -40});
    cam->transform().LookAt(Vector3{0, 0, 30});
    cam->AddComponent<Camera>();
    GameObject* sun = engine.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->shadows = LightShadows::kSoft;
  });
  if (withVisibility) VisibilitySystem::Install(engine);
}

// Guard for the benchmarks that need the window. On false the run is already marked as skipped
// with the setup error, and the caller must return at once because the shared pointers may be
// null.
bool Ready(benchmark::State& state) {
  if (State().window) return true;
  state.SkipWithError(State().error.c_str());
  return false;
}

void BM_Simulation(benchmark::State& state) {
  if (!Ready(state)) return;
  Engine& e = *State().engine;
  for (auto _ : state) e.Frame(kFrame);
}
BENCHMARK(BM_Simulation)->Unit(benchmark::kMillisecond);

// The same engine frame without the visibility pass: what deciding visibility adds.
void BM_BaselineSimulationWithoutVisibility(benchmark::State& state) {
  // A private engine, so the shared one keeps its visibility pass. It needs no window, hence no
  // Ready check, and building it stays outside the timed loop.
  Engine e;
  BuildScene(e, false);
  for (auto _ : state) e.Frame(kFrame);
}
BENCHMARK(BM_BaselineSimulationWithoutVisibility)->Unit(benchmark::kMillisecond);

void BM_Render(benchmark::State& state) {
  if (!Ready(state)) return;
  Engine& e = *State().engine;
  for (auto _ : state) {
    State().renderer->Draw(e);
    // OpenGL may only queue commands; waiting for them to finish puts the GPU's work inside the
    // measured time.
    glFinish();
  }
  state.counters["meshes"] = State().renderer->stats().meshesDrawn;
  state.counters["casters"] = State().renderer->stats().shadowCasters;
}
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond);

void BM_FullFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  Engine& e = *State().engine;
  for (auto _ : state) {
    State().window->PollEvents(e);
    e.Frame(kFrame);
    State().renderer->Draw(e);
    glFinish();
  }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

// The floor: the same meshes at the same places, one flat-lit shader, nothing else.
const char* kRawVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vNormal;
void main() { vNormal = mat3(uModel) * aNormal; gl_Position = uMvp * vec4(aPos, 1.0); }
)";
// Ambient light gives 0.3 and diffuse light up to 0.7. The light vector is about 0.94 long, so the
// brightest surface reaches roughly 0.96 of its colour.
const char* kRawFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb * (0.3 + 0.7 * max(dot(normalize(vNormal), vec3(0.3, 0.8, -0.4)), 0.0)), 1.0); }
)";

void BM_BaselineRawGlSameMeshes(benchmark::State& state) {
  if (!Ready(state)) return;
  Engine& e = *State().engine;
  desktop::GlProgram program;
  std::string error;
  if (!program.Build("raw", kRawVertex, kRawFragment, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The GL objects for one draw call. Buffers are made per renderer even where meshes repeat, and
  // the renderer pointer is read on each pass for its transform and colour.
  struct Item {
    GLuint vao, vbo, ibo;
    GLsizei count;
    const MeshRenderer* renderer;
  };
  std::vector<Item> items;
  for (MeshRenderer* r : e.FindObjectsOfType<MeshRenderer>()) {
    const Mesh& m = *r->mesh();
    Item it{0, 0, 0, static_cast<GLsizei>(m.indices().size()), r};
    std::vector<float> v;
    for (int i = 0; i < m.vertexCount(); ++i) {
      Vector3 p = m.positions()[static_cast<size_t>(i)], n = m.normals()[static_cast<size_t>(i)];
      v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &it.vao);
    glGenBuffers(1, &it.vbo);
    glGenBuffers(1, &it.ibo);
    // The vertex array must be bound first: it records the index buffer and the attribute layout
    // set below, so the draw loop binds nothing else per mesh.
    glBindVertexArray(it.vao);
    glBindBuffer(GL_ARRAY_BUFFER, it.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, it.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * 4), m.indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Six floats a vertex make a stride of 24 bytes; the normal follows the 12 bytes of position.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
    items.push_back(it);
  }
  const Camera* cam = Camera::Main(e);
  // Matrices apply right to left: world to camera, then projection. The camera stands still, so
  // computing this once is enough.
  const Matrix4x4 viewProj = cam->projectionMatrix(1280.0f / 720.0f) * cam->worldToCameraMatrix();
  for (auto _ : state) {
    // State is set anew on each pass because the renderer draws in the same context and may leave
    // its own bindings behind.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1280, 720);
    glClearColor(0.5f, 0.7f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    program.Use();
    for (const Item& it : items) {
      const Matrix4x4 model = it.renderer->transform().localToWorldMatrix();
      program.Set("uMvp", viewProj * model);
      program.Set("uModel", model);
      program.Set("uColor", it.renderer->material()->color);
      glBindVertexArray(it.vao);
      glDrawElements(GL_TRIANGLES, it.count, GL_UNSIGNED_INT, nullptr);
    }
    glFinish();
  }
  // The context lives on after this benchmark, so the buffers must be freed by hand.
  for (Item& it : items) {
    glDeleteBuffers(1, &it.vbo);
    glDeleteBuffers(1, &it.ibo);
    glDeleteVertexArrays(1, &it.vao);
  }
}
BENCHMARK(BM_BaselineRawGlSameMeshes)->Unit(benchmark::kMillisecond);

// The cost of clearing and waiting alone, which the raw loop also contains.
void BM_BaselineClearOnly(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.5f, 0.7f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
  }
}
BENCHMARK(BM_BaselineClearOnly)->Unit(benchmark::kMillisecond);

WK_BENCH_RATIO("BM_Render", "BM_BaselineRawGlSameMeshes");
WK_BENCH_RATIO("BM_FullFrame", "BM_BaselineRawGlSameMeshes");
WK_BENCH_RATIO("BM_Simulation", "BM_BaselineSimulationWithoutVisibility");
WK_BENCH_RATIO("BM_BaselineRawGlSameMeshes", "BM_BaselineClearOnly");

}  // namespace

int main(int argc, char** argv) {
  Bench& b = State();
  desktop::WindowOptions options;
  // With vsync on, a frame could wait for the display's refresh and hide its real cost.
  options.vsync = false;
  b.window = desktop::DesktopWindow::Create(options, &b.error);
  if (!b.window) {
    b.display = desktop::VirtualDisplay::Start(1280, 720, &b.error);
    if (b.display) b.window = desktop::DesktopWindow::Create(options, &b.error);
  }
  if (b.window) {
    b.renderer = desktop::Renderer::Create({}, &b.error);
    // Dropping the window is what makes Ready fail, so a missing renderer skips the same
    // benchmarks as a missing window.
    if (!b.renderer) b.window.reset();
  }
  if (b.window) {
    b.engine = std::make_unique<Engine>();
    BuildScene(*b.engine, true);
    b.renderer->Resize(b.window->drawableWidth(), b.window->drawableHeight());
    for (int i = 0; i < 5; ++i) {  // warm up: shaders compiled, meshes uploaded
      b.engine->Frame(kFrame);
      b.renderer->Draw(*b.engine);
    }
    std::printf("drawing %dx%d with %s\n", b.window->drawableWidth(), b.window->drawableHeight(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  } else {
    std::printf("frame benchmark skipped: %s\n", b.error.c_str());
  }
  // Runs even without a window: the simulation baseline can still be measured, and the others
  // report why they were skipped.
  const int rc = wk::bench::RunWithRatios(argc, argv);
  // The renderer goes while the window's context still exists. The display is left to the static
  // state's destructor, after the window is gone.
  b.engine.reset();
  b.renderer.reset();
  b.window.reset();
  return rc;
}
