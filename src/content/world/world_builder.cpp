/*
 * Assembles the playable world from a seed: terrain, lakes, lava, a roof, boundary walls, trees,
 * rocks and spawn points. BuildWorld fixes the plan, then passes one WorldParts through the
 * builders, which add their objects to the scene and record in it those that later code needs. The
 * heightfield made first is shared by the collider, the drawn mesh and GroundHeight, so things are
 * placed on the same ground that creatures walk on. The pad positions feed both the plan's level
 * areas and the objects standing there.
 */
#include "content/world/world_builder.h"

#include <cmath>

#include "content/world/game_layers.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/heightfield_mesh.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/audio/audio_clip.h"
#include "player/player_spawn_point.h"
#include "world/lava_burn.h"
#include "world/water.h"
#include "content/sounds/sound_paths.h"

namespace wk::content {
namespace {

constexpr float kWallHeight = 120.0f;
// Only x and z count; the height is looked up on the finished terrain. Moving a pad here moves its
// level ground along with it.
const Vector3 kSpawnPads[] = {{-40, 0, -30}, {35, 0, -55}, {-70, 0, 45}, {60, 0, 60}, {0, 0, 90}};
const Vector3 kLavaPad{-110, 0, -100};
const Vector3 kRoofCentre{90, 0, -120};

// Sets up only name, tag and layer. The object blocks nothing until the caller adds a collider.
GameObject& Solid(const char* name, const std::string& tag, int layer) {
  GameObject* go = GameObject::Create(name);
  go->set_tag(tag);
  go->set_layer(layer);
  return *go;
}

void Draw(GameObject& go, std::shared_ptr<Mesh> mesh, Color color, ShaderKind shader = ShaderKind::kLit) {
  go.AddComponent<MeshFilter>(std::move(mesh));
  go.AddComponent<MeshRenderer>(std::make_shared<Material>(go.name(), color, shader));
}

// Sand covers lake beds and shores up to 0.8 above the water. Higher up, grass dries out between
// heights 8 and 22, and slopes turn to rock: a normal with y = 1 gives none, 0.8 or less gives
// full rock.
Color TerrainColour(Vector3 p, Vector3 n, float waterLevel) {
  const Color grass(0.34f, 0.58f, 0.24f), dry(0.55f, 0.6f, 0.3f), rock(0.48f, 0.45f, 0.4f), sand(0.78f, 0.72f, 0.52f);
  if (p.y < waterLevel + 0.8f) return sand;
  Color c = Color::Lerp(grass, dry, std::clamp((p.y - 8.0f) / 14.0f, 0.0f, 1.0f));
  return Color::Lerp(c, rock, std::clamp((1.0f - n.y) * 5.0f, 0.0f, 1.0f));
}

std::shared_ptr<Heightfield> ToHeightfield(const HeightMap& map) {
  auto field = std::make_shared<Heightfield>(map.resolution, map.resolution, map.size, map.size);
  field->SetHeights(map.heights);
  return field;
}

void BuildTerrain(WorldParts& parts, uint32_t seed) {
  HeightMap map = GenerateTerrain(parts.plan, seed);
  parts.heightfield = ToHeightfield(map);
  GameObject& terrain = Solid("Terrain", "Terrain", kTerrainLayer);
  // The heightfield counts from its corner while the world is centred on the origin, so the object
  // moves back by half the size, 300 units for a world 600 wide.
  terrain.transform().SetPosition({-map.size * 0.5f, 0.0f, -map.size * 0.5f});
  terrain.AddComponent<TerrainCollider>()->set_heightfield(parts.heightfield);
  const float water = parts.plan.waterLevel;
  Draw(terrain, BuildHeightfieldMesh(*parts.heightfield, [water](Vector3 p, Vector3 n) { return TerrainColour(p, n, water); }),
       Color::white());
  // The ground is left out of shadow casting.
  terrain.GetComponent<MeshRenderer>()->castShadows = false;
  parts.terrain = &terrain;
}

void BuildLakes(WorldParts& parts) {
  for (const Lake& lake : parts.plan.lakes) {
    GameObject& water = Solid("Lake", "Water", kWaterLayer);
    // Solid water: the creature walks into it and swims on its surface.
    water.transform().SetPosition({lake.x, parts.plan.waterLevel - 0.25f, lake.z});
    // With its centre 0.25 below the water level and a thickness of 0.5, the box has its top
    // exactly at that level. It reaches 1.2 radii each way from the centre, short of the 1.3 radii
    // where the carved bowl ends.
    water.AddComponent<BoxCollider>()->set_size({lake.radius * 2.4f, 0.5f, lake.radius * 2.4f});
    Draw(water, PrimitiveMesh::Plane(lake.radius * 2.4f, lake.radius * 2.4f, 4), Color(0.2f, 0.45f, 0.75f, 0.7f),
         ShaderKind::kTransparentWater);
    water.AddComponent<Water>();
    parts.lakes.push_back(&water);
  }
}

void BuildLava(WorldParts& parts) {
  GameObject& lava = Solid("Lava", "Lava", 0);
  // The slab is 0.2 thick, so lifting its centre by 0.1 rests it on the ground instead of burying
  // half of it.
  lava.transform().SetPosition({kLavaPad.x, parts.GroundHeight(kLavaPad.x, kLavaPad.z) + 0.1f, kLavaPad.z});
  lava.transform().SetLocalScale({14.0f, 0.2f, 14.0f});
  lava.AddComponent<BoxCollider>();
  Draw(lava, PrimitiveMesh::Cube(1.0f), Color(0.95f, 0.35f, 0.05f), ShaderKind::kUnlit);
  GameObject* burn = GameObject::Create("LavaBurn", &lava.transform());
  // Loading the clip goes through the current engine, so one must be running when the world is
  // built.
  burn->AddComponent<LavaBurn>()->burnClip = Engine::Current().resources().Load<AudioClip>(sound_paths::kPlayerFire);
  parts.lava = &lava;
}

void BuildRoof(WorldParts& parts) {
  // A rock shelf 22 units up: high flight beneath it stops at its height.
  const float ground = parts.GroundHeight(kRoofCentre.x, kRoofCentre.z);
  GameObject& roof = Solid("Roof", "Roof", 0);
  // The slab is 3 thick around this height, so its underside is 20.5 above the ground and its top
  // 23.5.
  roof.transform().SetPosition({kRoofCentre.x, ground + 22.0f, kRoofCentre.z});
  roof.transform().SetLocalScale({40.0f, 3.0f, 40.0f});
  roof.AddComponent<BoxCollider>();
  Draw(roof, PrimitiveMesh::Cube(1.0f), Color(0.45f, 0.42f, 0.38f));
  // Pillars are 22 tall and centred 11 up, so they end inside the slab and leave no gap. At 18 out
  // and 4 wide, their outer faces line up with the slab's edge at 20.
  for (float dx : {-18.0f, 18.0f}) {
    GameObject& pillar = Solid("RoofPillar", "Untagged", 0);
    pillar.transform().SetPosition({kRoofCentre.x + dx, ground + 11.0f, kRoofCentre.z});
    pillar.transform().SetLocalScale({4.0f, 22.0f, 4.0f});
    pillar.AddComponent<BoxCollider>();
    Draw(pillar, PrimitiveMesh::Cube(1.0f), Color(0.45f, 0.42f, 0.38f));
  }
  parts.roof = &roof;
}

// The walls get colliders but no mesh, so they stop creatures without being seen. Each is centred
// at half its height and therefore stands from 0 to 120, well above the raised rim.
void BuildWalls(const WorldParts& parts) {
  const float half = parts.plan.size * 0.5f;
  struct Wall {
    Vector3 pos, size;
  } walls[] = {{{0, kWallHeight * 0.5f, half}, {parts.plan.size, kWallHeight, 4}},
               {{0, kWallHeight * 0.5f, -half}, {parts.plan.size, kWallHeight, 4}},
               {{half, kWallHeight * 0.5f, 0}, {4, kWallHeight, parts.plan.size}},
               {{-half, kWallHeight * 0.5f, 0}, {4, kWallHeight, parts.plan.size}}};
  for (const Wall& w : walls) {
    GameObject& wall = Solid("BoundaryWall", "BoundaryCollider", 0);
    wall.transform().SetPosition(w.pos);
    wall.AddComponent<BoxCollider>()->set_size(w.size);
  }
}

// Lakes keep 1.6 radii clear, beyond the carved bowl: 44.8 units for a radius of 28. Pads add a
// fixed 6 units to their radius instead.
bool NearAnything(const WorldParts& parts, float x, float z) {
  for (const Lake& lake : parts.plan.lakes) {
    if (std::hypot(x - lake.x, z - lake.z) < lake.radius * 1.6f) return true;
  }
  for (const Lake& pad : parts.plan.flats) {
    if (std::hypot(x - pad.x, z - pad.z) < pad.radius + 6.0f) return true;
  }
  return false;
}

void BuildTreesAndRocks(const WorldParts& parts, uint32_t seed) {
  Random rng(seed * 7919u + 17u);
  const float half = parts.plan.size * 0.5f - 30.0f;
  auto trunkMesh = PrimitiveMesh::Cylinder(0.5f, 2.0f, 10);
  auto crownMesh = PrimitiveMesh::Cone(0.5f, 1.0f, 12);
  auto rockMesh = PrimitiveMesh::Sphere(0.5f, 10, 8);
  // These are 90 attempts, not 90 objects: points near a lake or pad are dropped without a retry.
  for (int i = 0; i < 90; ++i) {
    float x = rng.RangeFloat(-half, half), z = rng.RangeFloat(-half, half);
    if (NearAnything(parts, x, z)) continue;
    float y = parts.GroundHeight(x, z);
    // Every fourth attempt makes a rock, the others a tree.
    if (i % 4 == 3) {
      float s = rng.RangeFloat(1.5f, 4.0f);
      GameObject& rock = Solid("Rock", "Untagged", 0);
      // The rock is 0.7 s high but its centre sits only 0.3 s up, so its foot sinks slightly into
      // the ground and hides small slopes.
      rock.transform().SetPosition({x, y + s * 0.3f, z});
      rock.transform().SetLocalScale({s, s * 0.7f, s});
      rock.AddComponent<SphereCollider>();
      Draw(rock, rockMesh, Color(0.5f, 0.48f, 0.45f));
      continue;
    }
    float h = rng.RangeFloat(5.0f, 9.0f);
    GameObject& tree = Solid("Tree", "Untagged", 0);
    tree.transform().SetPosition({x, y, z});
    GameObject* trunk = GameObject::Create("Trunk", &tree.transform());
    trunk->transform().SetLocalPosition({0, h * 0.25f, 0});
    // The mesh is 2 tall, so this scale makes the trunk half of h, and the offset of a quarter
    // puts its foot on the ground.
    trunk->transform().SetLocalScale({0.8f, h * 0.25f, 0.8f});
    trunk->AddComponent<CapsuleCollider>();
    Draw(*trunk, trunkMesh, Color(0.42f, 0.3f, 0.2f));
    GameObject* crown = GameObject::Create("Crown", &tree.transform());
    crown->transform().SetLocalPosition({0, h * 0.45f, 0});
    crown->transform().SetLocalScale({h * 0.55f, h * 0.7f, h * 0.55f});
    // The crown stops the follow camera, not the creatures: a trigger on the camera's layer.
    crown->set_layer(kCameraBlockLayer);
    crown->AddComponent<SphereCollider>()->set_isTrigger(true);
    Draw(*crown, crownMesh, Color(0.18f + rng.RangeFloat(0, 0.1f), 0.42f + rng.RangeFloat(0, 0.12f), 0.2f));
  }
}

void BuildSpawnPoints(WorldParts& parts) {
  auto fireMesh = PrimitiveMesh::Cone(0.5f, 1.0f, 10);
  int number = 0;
  for (const Vector3& pad : kSpawnPads) {
    GameObject* point = GameObject::Create("SpawnPoint");
    point->transform().SetPosition({pad.x, parts.GroundHeight(pad.x, pad.z) + 1.0f, pad.z});
    // The bonfire shows once the spawn point is opened.
    GameObject* fire = GameObject::Create("Fire", &point->transform());
    fire->transform().SetLocalPosition({3.0f, -0.5f, 0.0f});
    fire->transform().SetLocalScale({1.2f, 1.6f, 1.2f});
    Draw(*fire, fireMesh, Color(1.0f, 0.55f, 0.1f), ShaderKind::kUnlit);
    auto* spawn = point->AddComponent<PlayerSpawnPoint>();
    // Numbers follow the order of kSpawnPads from 0, so inserting a pad before others renumbers
    // those after it.
    spawn->spawnPointNumber = number++;
    spawn->fireObj = Ref<GameObject>(fire);
    parts.spawnPoints.push_back(point);
  }
}

}  // namespace

// Shifts centred world coordinates to the heightfield's corner origin: x = 0 becomes 300 in a
// world 600 wide. Without a heightfield it returns 0, so calling it before the terrain is built
// gives flat ground rather than an error.
float WorldParts::GroundHeight(float x, float z) const {
  const float half = plan.size * 0.5f;
  return heightfield ? heightfield->GetInterpolatedHeight(x + half, z + half) : 0.0f;
}

TerrainPlan DefaultWorldPlan() {
  TerrainPlan plan;
  plan.resolution = 129;
  plan.size = 600.0f;
  plan.lakes = {{70, 20, 28}, {-90, -20, 22}, {20, -150, 18}};
  // Every place that gets an object at a fixed spot needs an entry here. The third number is the
  // radius, and the levelling fades out at one and a half times that.
  for (const Vector3& pad : kSpawnPads) plan.flats.push_back({pad.x, pad.z, 8});
  plan.flats.push_back({kLavaPad.x, kLavaPad.z, 10});
  plan.flats.push_back({kRoofCentre.x, kRoofCentre.z, 24});
  return plan;
}

WorldParts BuildWorld(uint32_t seed) {
  WorldParts parts;
  parts.plan = DefaultWorldPlan();
  // Must come first: lava, roof, trees and spawn points all ask for the ground height, which reads
  // 0 until the terrain exists.
  BuildTerrain(parts, seed);
  BuildLakes(parts);
  BuildLava(parts);
  BuildRoof(parts);
  BuildWalls(parts);
  BuildTreesAndRocks(parts, seed);
  BuildSpawnPoints(parts);
  return parts;
}

}  // namespace wk::content
