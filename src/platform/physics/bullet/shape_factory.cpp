/*
 * Turns a collider's settings and a world scale into a Bullet shape, the offset that places it and
 * a volume. BuildShape picks one builder by the collider's shape kind, and the builder returns a
 * filled ShapeData by value. Box, sphere, capsule and mesh bake the scale into both dimensions and
 * offset; terrain takes no scale. Mesh and terrain shapes keep raw pointers into buffers held by
 * the same ShapeData, so shape and buffers must live and move together. Those two also leave the
 * volume at zero.
 */
#include "platform/physics/bullet/shape_factory.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"

namespace wk::physics_detail {
namespace {

// Floor for half extents, radii and a terrain's height range, so a zero size or scale still gives
// a shape with some thickness.
constexpr float kMinExtent = 1e-3f;
constexpr float kPi = 3.14159265358979f;

// Sizes must be positive even under a mirroring scale; the offsets use the signed scale, so a
// mirrored centre still changes side.
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

btTransform Offset(Vector3 v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

ShapeData BuildBox(const BoxCollider& box, Vector3 scale) {
  ShapeData d;
  Vector3 half = Abs(Vector3::Scale(box.size(), scale)) * 0.5f;
  // A size of (2, 0, 4) at scale 1 becomes half extents (1, 0.001, 2).
  half = Vector3::Max(half, {kMinExtent, kMinExtent, kMinExtent});
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // The margin sits inside the box; keep it small against thin boxes so corners stay sharp.
  shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
  d.shape = std::move(shape);
  d.offset = Offset(Vector3::Scale(box.center(), scale));
  d.volume = 8.0f * half.x * half.y * half.z;
  return d;
}

ShapeData BuildSphere(const SphereCollider& sphere, Vector3 scale) {
  ShapeData d;
  Vector3 s = Abs(scale);
  // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2)
  // gives 1.5.
  float r = std::max(sphere.radius() * std::max({s.x, s.y, s.z}), kMinExtent);
  d.shape = std::make_unique<btSphereShape>(r);
  d.offset = Offset(Vector3::Scale(sphere.center(), scale));
  d.volume = 4.0f / 3.0f * kPi * r * r * r;
  return d;
}

ShapeData BuildCapsule(const CapsuleCollider& capsule, Vector3 scale) {
  ShapeData d;
  Vector3 s = Abs(scale);
  int axis = capsule.direction();
  float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float r = std::max(capsule.radius() * across, kMinExtent);
  // The collider's height includes both round caps, while Bullet wants only the straight part
  // between them. Height 2 and radius 0.5 leave 1; a radius scaled to 1.5 would leave -1, so it
  // stops at 0 and the capsule becomes a sphere.
  float cylinder = std::max(0.0f, capsule.height() * s[axis] - 2.0f * r);
  if (axis == 0) {
    d.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  } else if (axis == 1) {
    d.shape = std::make_unique<btCapsuleShape>(r, cylinder);
  } else {
    d.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  }
  d.offset = Offset(Vector3::Scale(capsule.center(), scale));
  d.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
  return d;
}

ShapeData BuildMesh(const MeshCollider& collider, Vector3 scale) {
  ShapeData d;
  const TriangleMesh* mesh = collider.mesh().get();
  if (!mesh || mesh->triangles.empty()) return d;
  d.vertices.reserve(mesh->vertices.size() * 3);
  for (Vector3 v : mesh->vertices) {
    Vector3 p = Vector3::Scale(v, scale);
    d.vertices.insert(d.vertices.end(), {p.x, p.y, p.z});
  }
  d.indices = mesh->triangles;
  // Stores pointers, not copies, so both vectors must be complete by now: a later reallocation
  // would leave Bullet reading freed memory.
  d.meshArray = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(d.indices.size() / 3), d.indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(mesh->vertices.size()), d.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  // The tree is built here from the scaled vertices; true asks for quantized boxes, which take
  // less memory.
  d.shape = std::make_unique<btBvhTriangleMeshShape>(d.meshArray.get(), true);
  d.offset = Offset(Vector3::Scale(collider.center(), scale));
  return d;
}

// Bullet centres a heightfield on the middle of its box; the offset puts the grid's first corner
// at the collider's origin instead.
ShapeData BuildTerrain(const TerrainCollider& collider) {
  ShapeData d;
  const Heightfield* hf = collider.heightfield().get();
  if (!hf) return d;
  // Bullet reads heights through a pointer, so the shape gets its own copy, which stays as it was
  // when the field is edited.
  d.heights = hf->heights();
  float lo = hf->minHeight();
  // A flat field would give a box of no height; one at 5 everywhere spans 5 to 5.001.
  float hi = std::max(hf->maxHeight(), lo + kMinExtent);
  auto shape = std::make_unique<btHeightfieldTerrainShape>(hf->samplesX(), hf->samplesZ(), d.heights.data(), lo, hi,
                                                            1, false);
  // Bullet's grid has unit spacing, so x and z are stretched to the real spacing; heights are
  // already in world units.
  shape->setLocalScaling(btVector3(hf->spacingX(), 1.0f, hf->spacingZ()));
  shape->buildAccelerator();
  d.shape = std::move(shape);
  // A field of 100 by 60 with heights from 0 to 10 is shifted by (50, 5, 30) from the collider's
  // centre.
  d.offset = Offset(collider.center() + Vector3{hf->sizeX() * 0.5f, (lo + hi) * 0.5f, hf->sizeZ() * 0.5f});
  return d;
}

}  // namespace

// The casts are unchecked, so shape() must name the collider's real class.
ShapeData BuildShape(const Collider& collider, Vector3 lossyScale) {
  switch (collider.shape()) {
    case ColliderShape::kBox: return BuildBox(static_cast<const BoxCollider&>(collider), lossyScale);
    case ColliderShape::kSphere: return BuildSphere(static_cast<const SphereCollider&>(collider), lossyScale);
    case ColliderShape::kCapsule: return BuildCapsule(static_cast<const CapsuleCollider&>(collider), lossyScale);
    case ColliderShape::kMesh: return BuildMesh(static_cast<const MeshCollider&>(collider), lossyScale);
    case ColliderShape::kTerrain: return BuildTerrain(static_cast<const TerrainCollider&>(collider));
  }
  // A kind without a case above ends here with a null shape.
  return {};
}

}  // namespace wk::physics_detail
