/*
 * Prepares the surprise boxes in two steps. RegisterNymphTemplate stores a recipe for the nymph
 * under a name, and BuildSurpriseBoxes creates a controller holding the possible contents plus a
 * set of hidden boxes as its children. The free points entry refers to the nymph by that same
 * name, which ties the two together. The boxes get no contents here; they only mark candidate
 * places.
 */
#include "content/world/surprise_boxes.h"

#include <cmath>

#include "content/world/world_builder.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mini_map_marker.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/engine.h"
#include "world/nymph.h"
#include "world/surprise_object.h"
#include "world/surprise_object_controller.h"

namespace wk::content {
namespace {

constexpr int kBoxSpots = 14;

// Most kinds need only their type. Free points also carry a nymph and an amount, and the giant a
// list of enemies to choose from.
std::vector<SurpriseData> Contents() {
  std::vector<SurpriseData> out;
  for (SurpriseItemType t : {SurpriseItemType::kFillHunger, SurpriseItemType::kDepleteHunger,
                             SurpriseItemType::kMagicFireball, SurpriseItemType::kMagicIceball,
                             SurpriseItemType::kMagicInvincibility, SurpriseItemType::kMagicThunderbolt}) {
    SurpriseData d;
    d.type = t;
    out.push_back(d);
  }
  SurpriseData points;
  points.type = SurpriseItemType::kFreePoints;
  points.nymph = kNymphTemplate;
  points.val = 500;
  out.push_back(points);
  SurpriseData giant;
  giant.type = SurpriseItemType::kEnemyGiant;
  giant.enemies = {"NormalEnemies/Enemy_2", "NormalEnemies/Enemy_3"};  // wolf, boar
  out.push_back(giant);
  return out;
}

void Draw(GameObject& go, std::shared_ptr<Mesh> mesh, Color color, ShaderKind shader = ShaderKind::kLit) {
  go.AddComponent<MeshFilter>(std::move(mesh));
  go.AddComponent<MeshRenderer>(std::make_shared<Material>(go.name(), color, shader));
}

}  // namespace

void RegisterNymphTemplate(Engine& engine) {
  engine.resources().RegisterTemplate(kNymphTemplate, Template{"Nymph", {}, {}, [](GameObject& root) {
    root.set_tag("Nymph");
    auto* body = root.AddComponent<Rigidbody>();
    // Kinematic, so gravity and collisions do not move the nymph; code has to.
    body->set_isKinematic(true);
    root.AddComponent<SphereCollider>()->set_radius(1.2f);
    GameObject* glow = GameObject::Create("Glow", &root.transform());
    glow->transform().SetLocalPosition({0, 1.5f, 0});
    glow->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
    Draw(*glow, PrimitiveMesh::Sphere(0.5f, 16, 12), Color(0.85f, 0.6f, 1.0f), ShaderKind::kUnlit);
    root.AddComponent<Nymph>();
  }});
}

SurpriseObjectController* BuildSurpriseBoxes(const WorldParts& world, uint32_t seed) {
  GameObject* holder = GameObject::Create("SurpriseObjects");
  auto* controller = holder->AddComponent<SurpriseObjectController>();
  controller->surprisesData = Contents();
  Random rng(seed * 104729u + 7u);
  auto boxMesh = PrimitiveMesh::Cube(1.0f);
  // Leaves a strip of 50 units along the boundary: a world 600 wide gives points from -250 to 250.
  const float half = world.plan.size * 0.5f - 50.0f;
  // The limit on tries ends the search when little dry ground exists, so there may be fewer boxes
  // than spots.
  for (int placed = 0, tries = 0; placed < kBoxSpots && tries < 200; ++tries) {
    float x = rng.RangeFloat(-half, half), z = rng.RangeFloat(-half, half);
    if (world.GroundHeight(x, z) < world.plan.waterLevel + 0.5f) continue;  // not in a lake
    GameObject* box = GameObject::Create("SurpriseBox", &holder->transform());
    box->set_tag("SurpriseObject");
    // The box is 1.6 high and centred 1 unit up, so it floats 0.2 above the ground at its centre.
    box->transform().SetPosition({x, world.GroundHeight(x, z) + 1.0f, z});
    box->transform().SetLocalScale({1.6f, 1.6f, 1.6f});
    auto* trigger = box->AddComponent<BoxCollider>();
    // A trigger reports the touch without blocking the creature's way.
    trigger->set_isTrigger(true);
    Draw(*box, boxMesh, Color(1.0f, 0.8f, 0.15f), ShaderKind::kUnlit);
    auto* marker = box->AddComponent<MiniMapMarker>();
    marker->color = Color(1.0f, 0.8f, 0.15f);
    marker->size = 8.0f;
    box->AddComponent<SurpriseObject>();
    box->SetActive(false);  // shown when filled
    ++placed;
  }
  return controller;
}

}  // namespace wk::content
