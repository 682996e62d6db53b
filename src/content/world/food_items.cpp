/*
 * Scatters meat and mushrooms over the dry part of the world. Both loops draw random points, drop
 * those in or near water and build an object on the ground at the rest. They share one random
 * stream, so the same seed and world give the same layout, while changing the draws for meat also
 * moves the mushrooms. The terrain must exist first, because each point is tested and placed by
 * its ground height.
 */
#include "content/world/food_items.h"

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
#include "platform/scene/game_object.h"
#include "world/food.h"
#include "world/mushroom.h"

namespace wk::content {
namespace {

constexpr int kMeat = 22;
constexpr int kMushrooms = 12;

void Draw(GameObject& go, std::shared_ptr<Mesh> mesh, Color color) {
  go.AddComponent<MeshFilter>(std::move(mesh));
  go.AddComponent<MeshRenderer>(std::make_shared<Material>(go.name(), color));
}

// The half unit of margin also keeps food off the wet edge of a lake.
bool Dry(const WorldParts& world, float x, float z) { return world.GroundHeight(x, z) > world.plan.waterLevel + 0.5f; }

}  // namespace

void BuildFoodAndMushrooms(const WorldParts& world, uint32_t seed) {
  Random rng(seed * 7901u + 3u);
  // Keeps items 40 units inside the boundary: a world 600 wide gives points from -260 to 260.
  const float half = world.plan.size * 0.5f - 40.0f;
  auto meatMesh = PrimitiveMesh::Capsule(0.35f, 1.2f, 10, 4);
  auto stemMesh = PrimitiveMesh::Cylinder(0.15f, 0.6f, 8);
  auto capMesh = PrimitiveMesh::Sphere(0.45f, 12, 8);
  // Rejected points count as tries but not as placed, so a very wet world ends with fewer items
  // instead of looping forever.
  for (int placed = 0, tries = 0; placed < kMeat && tries < 400; ++tries) {
    float x = rng.RangeFloat(-half, half), z = rng.RangeFloat(-half, half);
    if (!Dry(world, x, z)) continue;
    GameObject* meat = GameObject::Create("Meat");
    meat->set_tag("Mushroom");  // the tag every food item carries
    meat->transform().SetPosition({x, world.GroundHeight(x, z) + 0.6f, z});
    // The 90 degrees about z lay the upright capsule on its side; the random turn varies its
    // heading.
    meat->transform().SetEulerAngles({0, rng.RangeFloat(0, 360), 90});
    meat->AddComponent<Rigidbody>()->set_mass(2.0f);
    // The box encloses the capsule: twice the 0.35 radius across and 1.2 long.
    meat->AddComponent<BoxCollider>()->set_size({0.7f, 1.2f, 0.7f});
    // A second, wider collider that only detects: the box gives the meat its body, this one its
    // reach.
    auto* reach = meat->AddComponent<SphereCollider>();
    reach->set_isTrigger(true);
    reach->set_radius(2.5f);
    Draw(*meat, meatMesh, Color(0.62f, 0.22f, 0.18f));
    auto* marker = meat->AddComponent<MiniMapMarker>();
    marker->color = Color(0.9f, 0.35f, 0.3f);
    marker->size = 6.0f;
    meat->AddComponent<Food>();
    ++placed;
  }
  for (int placed = 0, tries = 0; placed < kMushrooms && tries < 400; ++tries) {
    float x = rng.RangeFloat(-half, half), z = rng.RangeFloat(-half, half);
    if (!Dry(world, x, z)) continue;
    GameObject* mushroom = GameObject::Create("Mushroom");
    mushroom->transform().SetPosition({x, world.GroundHeight(x, z), z});
    mushroom->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    GameObject* stem = GameObject::Create("Stem", &mushroom->transform());
    // Child offsets are scaled by the parent, so 0.3 here is 0.45 in the world.
    stem->transform().SetLocalPosition({0, 0.3f, 0});
    Draw(*stem, stemMesh, Color(0.92f, 0.9f, 0.82f));
    GameObject* cap = GameObject::Create("Cap", &mushroom->transform());
    cap->transform().SetLocalPosition({0, 0.7f, 0});
    cap->transform().SetLocalScale({1.4f, 0.7f, 1.4f});
    Draw(*cap, capMesh, Color(0.75f, 0.2f, 0.55f));
    auto* reach = mushroom->AddComponent<SphereCollider>();
    reach->set_isTrigger(true);
    reach->set_radius(1.8f);
    mushroom->AddComponent<Mushroom>();
    ++placed;
  }
}

}  // namespace wk::content
