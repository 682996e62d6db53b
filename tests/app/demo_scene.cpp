/*
 * Builds a fixed outdoor scene on an engine and hands back pointers to the parts a test may want
 * to inspect or change. The terrain comes first, because its heightfield is then used to stand the
 * solids, the water and the smoke on the ground. The camera, light, bar and map follow, with the
 * bar and the map marker attached to the red cube. The pointers refer to objects created through
 * the engine, so they are of use only while it keeps them.
 */
#include "demo_scene.h"

#include <cmath>

#include "platform/render/heightfield_mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"

namespace wk::test {
namespace {

GameObject* Solid(Engine& engine, const char* name, std::shared_ptr<Mesh> mesh, Color color, Vector3 pos,
                  ShaderKind shader = ShaderKind::kLit) {
  GameObject* go = engine.CreateGameObject(name);
  go->transform().SetPosition(pos);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(std::make_shared<Material>(name, color, shader));
  return go;
}

Heightfield Terrain(Engine& engine) {
  Heightfield hf(65, 65, 120, 120);
  std::vector<float> heights;
  for (int z = 0; z < 65; ++z) {
    for (int x = 0; x < 65; ++x) {
      float fx = static_cast<float>(x) / 64.0f, fz = static_cast<float>(z) / 64.0f;
      // Before the pond is cut, h stays between 0.1 and 0.9, which the factor of 8 turns into
      // heights of 0.8 to 7.2. The fz term raises the ground away from the camera.
      float h = 0.35f + 0.25f * std::sin(fx * 9.0f) * std::cos(fz * 7.0f) + 0.3f * fz * fz;
      // A pond in front of the camera.
      float dx = fx - 0.6f, dz = fz - 0.54f;
      // The dip is 0.35 deep, 2.8 units after scaling, and centred at (0.6, 0.54) of the field.
      // That is world x = 0.6 * 120 - 60 = 12 and z = 4.8, under the water plane.
      h -= 0.35f * std::exp(-(dx * dx + dz * dz) * 180.0f);
      heights.push_back(h * 8.0f);
    }
  }
  hf.SetHeights(heights);
  auto mesh = BuildHeightfieldMesh(hf, [](Vector3 p, Vector3 n) {
    Color grass(0.36f, 0.62f, 0.24f), rock(0.5f, 0.46f, 0.4f), sand(0.76f, 0.7f, 0.5f);
    // Flat ground has n.y = 1 and stays grass; at n.y = 0.75 the factor reaches 1 and the colour
    // is all rock.
    Color c = Color::Lerp(grass, rock, (1.0f - n.y) * 4.0f);
    return p.y < 1.6f ? sand : c;
  });
  GameObject* go = engine.CreateGameObject("Terrain");
  go->set_tag("Terrain");
  // Puts the centre of the 120 by 120 field at the world origin; lookups in the heightfield
  // therefore add 60 to x and z.
  go->transform().SetPosition({-60, 0, -60});
  go->AddComponent<MeshFilter>(mesh);
  auto mat = std::make_shared<Material>("ground");
  mat->SetMainTexture(Texture::Noise("ground noise", 128, 5, Color(0.8f, 0.8f, 0.8f), Color::white()));
  mat->mainTextureScale = {12, 12};
  go->AddComponent<MeshRenderer>(mat)->castShadows = false;
  return hf;
}

}  // namespace

DemoScene DemoScene::Build(Engine& engine) {
  DemoScene s;
  engine.Build([&] {
    const Heightfield hf = Terrain(engine);
    // Stands a thing of height `h` on the ground at (x, z).
    auto on = [&hf](float x, float z, float h) { return Vector3{x, hf.GetInterpolatedHeight(x + 60, z + 60) + h * 0.5f, z}; };
    // The last argument is the shape's height, half of which lifts its centre off the ground: the
    // cube of side 2 is centred 1 unit up.
    s.redCube = Solid(engine, "red cube", PrimitiveMesh::Cube(2.0f), Color(0.9f, 0.12f, 0.1f), on(-4, 6, 2));
    Solid(engine, "blue sphere", PrimitiveMesh::Sphere(1.2f), Color(0.15f, 0.3f, 0.95f), on(2, 4, 2.4f));
    Solid(engine, "yellow capsule", PrimitiveMesh::Capsule(0.6f, 3.0f), Color(0.95f, 0.85f, 0.1f), on(6, 9, 3));
    Solid(engine, "white cylinder", PrimitiveMesh::Cylinder(0.8f, 2.5f), Color(0.92f, 0.92f, 0.9f), on(-9, 12, 2.5f));
    Solid(engine, "orange cone", PrimitiveMesh::Cone(1.0f, 2.5f), Color(1.0f, 0.5f, 0.1f), on(0, 14, 2.5f));
    const Vector3 pond = on(12, 5, 0);
    auto water = Solid(engine, "pond", PrimitiveMesh::Plane(12, 12, 4), Color(0.1f, 0.35f, 0.7f, 0.6f), pond + Vector3{0, 1.2f, 0},
                       ShaderKind::kTransparentWater);
    water->GetComponent<MeshRenderer>()->castShadows = false;

    GameObject* camGo = engine.CreateGameObject("Main Camera");
    camGo->set_tag(Camera::kMainCameraTag);
    camGo->transform().SetPosition({0, 9, -12});
    camGo->transform().LookAt(Vector3{0, 3, 8});
    s.camera = camGo->AddComponent<Camera>();
    s.camera->backgroundColor = kSky;
    s.camera->farClipPlane = 400.0f;

    GameObject* sunGo = engine.CreateGameObject("Sun");
    sunGo->transform().SetEulerAngles({50, -30, 0});
    s.sun = sunGo->AddComponent<Light>();
    s.sun->intensity = 1.0f;
    s.sun->shadows = LightShadows::kSoft;

    GameObject* smokeGo = engine.CreateGameObject("smoke");
    // A height of 6 puts the smoke 3 units above the ground, clear of the 2.5-unit cylinder at the
    // same spot.
    smokeGo->transform().SetPosition(on(-9, 12, 6));
    s.smoke = smokeGo->AddComponent<ParticleEffect>();
    s.smoke->startColor = Color(0.9f, 0.9f, 0.9f, 0.8f);
    s.smoke->startSize = 0.8f;
    s.smoke->endSize = 1.6f;

    s.bar = s.redCube->AddComponent<FloatingBar>();
    s.bar->fillColor = Color(1.0f, 0.0f, 1.0f);  // magenta: nowhere else in the scene
    s.bar->SetFill(0.5f);
    s.bar->size = {80, 12};

    s.map = engine.CreateGameObject("minimap")->AddComponent<MiniMap>();
    s.map->target = camGo;
    s.map->worldRadius = 40.0f;
    s.marker = s.redCube->AddComponent<MiniMapMarker>();
    s.marker->shape = MarkerShape::kSquare;
    s.marker->color = Color(0.0f, 1.0f, 1.0f);  // cyan
    s.marker->size = 12.0f;
  });
  return s;
}

}  // namespace wk::test
