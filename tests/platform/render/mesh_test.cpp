// Primitive meshes, heightfield terrain meshes and the mesh asset's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

#include "platform/math/random.h"
#include "platform/render/heightfield_mesh.h"
#include "render_fixture.h"

namespace wk {
namespace {

// Checks mesh geometry by working it out again from the raw positions and indices. One table of
// primitives feeds the bounds, watertightness and normal tests, and the terrain tests compare a
// built mesh with the heightfield it came from. A triangle's front is the side that Cross(b - a, c
// - a) points to, and the winding checks rest on that. Renderer bounds are tested through a real
// object's transform.
void ExpectNear(Vector3 a, Vector3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct PrimitiveCase {
  const char* name;
  // A lambda without captures converts to this plain function pointer, so a row can fix its own
  // sizes while the tests call the builders in one way.
  std::shared_ptr<Mesh> (*build)();
  // Half sizes, as Bounds keeps them: a cube with sides of 2 has extents of 1.
  Vector3 extents;
};

// A capsule's second argument is its whole height with the caps, so 3 gives 1.5 in Y. A height of
// 0.2 is less than the diameter of 1, and the result is then a sphere of radius 0.5. A new row
// must be a closed, convex shape around the origin, or the facing test below does not apply to it.
const PrimitiveCase kPrimitives[] = {
    {"cube", [] { return PrimitiveMesh::Cube(2.0f); }, {1, 1, 1}},
    {"sphere", [] { return PrimitiveMesh::Sphere(0.5f); }, {0.5f, 0.5f, 0.5f}},
    {"capsule", [] { return PrimitiveMesh::Capsule(0.5f, 3.0f); }, {0.5f, 1.5f, 0.5f}},
    {"short capsule is a sphere", [] { return PrimitiveMesh::Capsule(0.5f, 0.2f); }, {0.5f, 0.5f, 0.5f}},
    {"cylinder", [] { return PrimitiveMesh::Cylinder(0.75f, 2.0f); }, {0.75f, 1, 0.75f}},
    {"cone", [] { return PrimitiveMesh::Cone(0.5f, 1.0f); }, {0.5f, 0.5f, 0.5f}},
};

TEST(PrimitiveMeshTest, BoundsAreCentredWithTheExpectedExtents) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    auto mesh = c.build();
    ExpectNear(mesh->bounds().center, {0, 0, 0}, 1e-4f);
    ExpectNear(mesh->bounds().extents, c.extents, 1e-4f);
  }
  auto plane = PrimitiveMesh::Plane(10, 6, 4);
  ExpectNear(plane->bounds().extents, {5, 0, 3}, 1e-5f);
  // Four segments a side make 5 * 5 = 25 vertices and 4 * 4 * 2 = 32 triangles.
  EXPECT_EQ(plane->vertexCount(), 25);
  EXPECT_EQ(plane->triangleCount(), 32);
}

// Closed and consistently wound: every directed edge (by position) has exactly one reverse.
TEST(PrimitiveMeshTest, ClosedPrimitivesAreWatertightAndFaceOutwards) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    auto mesh = c.build();
    const auto& p = mesh->positions();
    const auto& idx = mesh->indices();
    // Edges are matched by position, rounded to 1e-4, and not by index, since vertices at one
    // point may be split to carry different normals.
    auto key = [](Vector3 v) {
      return std::make_tuple(std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f));
    };
    std::map<std::pair<decltype(key(p[0])), decltype(key(p[0]))>, int> edges;
    for (size_t t = 0; t < idx.size(); t += 3) {
      Vector3 a = p[idx[t]], b = p[idx[t + 1]], cc = p[idx[t + 2]];
      Vector3 face = Vector3::Cross(b - a, cc - a);
      // A triangle without area has no facing, so the checks after this would mean nothing.
      ASSERT_GT(face.magnitude(), 0.0f) << "degenerate triangle " << t / 3;
      Vector3 centroid = (a + b + cc) / 3.0f;
      // The shapes are convex and surround the origin, so an outward face points the same way as
      // the line from the origin to its centroid.
      EXPECT_GT(Vector3::Dot(face, centroid), 0.0f) << "triangle " << t / 3 << " faces inwards";
      for (int e = 0; e < 3; ++e) ++edges[{key(p[idx[t + e]]), key(p[idx[t + (e + 1) % 3]])}];
    }
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << "edge used twice in the same direction";
      auto reverse = edges.find({edge.second, edge.first});
      EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "open edge";
    }
  }
}

TEST(PrimitiveMeshTest, VertexNormalsAreUnitAndOnTheFrontSide) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    auto mesh = c.build();
    const auto& idx = mesh->indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
      Vector3 a = mesh->positions()[idx[t]], b = mesh->positions()[idx[t + 1]], cc = mesh->positions()[idx[t + 2]];
      Vector3 face = Vector3::Cross(b - a, cc - a);
      for (int e = 0; e < 3; ++e) {
        Vector3 n = mesh->normals()[idx[t + e]];
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
        // Smooth normals lean away from the flat face, so the test asks for less than 90 degrees
        // between them and not for equality.
        EXPECT_GT(Vector3::Dot(n, face), 0.0f);
      }
    }
  }
  auto plane = PrimitiveMesh::Plane();
  const auto& idx = plane->indices();
  // The plane is flat and open, so it stays out of the table. Its first triangle is checked
  // against up instead.
  Vector3 face = Vector3::Cross(plane->positions()[idx[1]] - plane->positions()[idx[0]],
                                plane->positions()[idx[2]] - plane->positions()[idx[0]]);
  EXPECT_GT(face.y, 0.0f) << "the plane faces up";
}

TEST(PrimitiveMeshTest, NonPositiveSizesAreRejected) {
  EXPECT_THROW(PrimitiveMesh::Cube(0.0f), std::invalid_argument);
  EXPECT_THROW(PrimitiveMesh::Sphere(-1.0f), std::invalid_argument);
  // NAN compares false with everything, so a plain "size <= 0" test would let it through.
  EXPECT_THROW(PrimitiveMesh::Cylinder(1.0f, NAN), std::invalid_argument);
}

TEST(MeshTest, StreamsAndIndicesMustMatchTheVertices) {
  Mesh m;
  // Cross(b - a, c - a) is here (0, 1, 0) x (1, 0, 0) = (0, 0, -1), the normal expected at the
  // end.
  m.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  // Refused in turn: a count that is no multiple of three, an index past the last vertex, and one
  // normal for three vertices.
  EXPECT_THROW(m.SetIndices({0, 1}), std::invalid_argument);
  EXPECT_THROW(m.SetIndices({0, 1, 3}), std::invalid_argument);
  EXPECT_THROW(m.SetNormals({{0, 0, 1}}), std::invalid_argument);
  m.SetIndices({0, 1, 2});
  EXPECT_THROW(m.SetPositions({{0, 0, 0}}), std::invalid_argument) << "would leave indices dangling";
  EXPECT_EQ(m.triangleCount(), 1);
  uint64_t before = m.version();
  m.RecalculateNormals();
  EXPECT_GT(m.version(), before) << "edits are seen by the renderer's cache";
  ExpectNear(m.normals()[0], {0, 0, -1}, 1e-5f);  // clockwise seen from -Z faces -Z
}

class RendererBoundsTest : public test::RenderTest {};

TEST_F(RendererBoundsTest, WorldBoundsFollowPositionRotationAndScale) {
  MeshRenderer* r = AddCube("cube", {5, 1, 2});
  r->transform().SetLocalScale({2, 1, 1});
  r->transform().SetEulerAngles({0, 90, 0});  // the long side now runs along Z
  Bounds b = r->bounds();
  ExpectNear(b.center, {5, 1, 2}, 1e-4f);
  ExpectNear(b.extents, {0.5f, 0.5f, 1.0f}, 1e-4f);
  r->transform().SetEulerAngles({0, 45, 0});
  // The box around a turned box adds both half sides projected on X: (1 + 0.5) * cos 45 = 1.06.
  EXPECT_NEAR(r->bounds().extents.x, (1.0f + 0.5f) * std::sqrt(0.5f), 1e-4f);
}

TEST_F(RendererBoundsTest, WithoutAMeshTheBoundsAreAPoint) {
  GameObject* go = engine.CreateGameObject("bare");
  go->transform().SetPosition({1, 2, 3});
  auto* r = go->AddComponent<MeshRenderer>();
  ExpectNear(r->bounds().center, {1, 2, 3}, 1e-6f);
  ExpectNear(r->bounds().extents, {0, 0, 0}, 1e-6f);
}

// Heights run row by row with x fastest, which puts sample (x, z) at z * nx + x. They stay between
// 0 and 8, and a 9 by 7 grid over 40 by 30 gives cells of 5 by 5.
Heightfield Hills(int nx, int nz) {
  Heightfield hf(nx, nz, 40, 30);
  std::vector<float> h;
  for (int z = 0; z < nz; ++z) {
    for (int x = 0; x < nx; ++x) h.push_back(4.0f + 4.0f * std::sin(x * 0.9f) * std::cos(z * 0.7f));
  }
  hf.SetHeights(h);
  return hf;
}

// Height of the mesh surface under (x, z): the triangle whose XZ projection holds the point.
float MeshHeightAt(const Mesh& mesh, float x, float z) {
  const auto& p = mesh.positions();
  const auto& idx = mesh.indices();
  for (size_t t = 0; t < idx.size(); t += 3) {
    Vector3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
    // d is twice the signed area of the triangle in XZ. Dividing by it makes w0 to w2 barycentric
    // weights that sum to 1, whichever way the triangle is wound.
    float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    float w0 = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
    float w1 = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
    float w2 = 1.0f - w0 - w1;
    // The small slack keeps a point on a shared edge from being rounded out of both triangles.
    if (w0 >= -1e-5f && w1 >= -1e-5f && w2 >= -1e-5f) return w0 * a.y + w1 * b.y + w2 * c.y;
  }
  // NAN is near no number, so a point that no triangle covers fails the caller's check.
  return NAN;
}

TEST(HeightfieldMeshTest, TheDrawnSurfaceIsTheSampledSurface) {
  Heightfield hf = Hills(9, 7);
  auto mesh = BuildHeightfieldMesh(hf);
  ASSERT_EQ(mesh->vertexCount(), 63);
  EXPECT_EQ(mesh->triangleCount(), 8 * 6 * 2);
  ExpectNear(mesh->positions()[9 * 3 + 4], {4 * 5.0f, hf.GetHeight(4, 3), 3 * 5.0f}, 1e-4f);
  Random rng(7);
  for (int i = 0; i < 200; ++i) {
    float x = rng.RangeFloat(0.0f, 40.0f), z = rng.RangeFloat(0.0f, 30.0f);
    // This holds only if the sampler splits a cell along the same diagonal as the mesh. With the
    // other diagonal the two would differ inside any cell whose corners are not in one plane.
    EXPECT_NEAR(hf.GetInterpolatedHeight(x, z), MeshHeightAt(*mesh, x, z), 1e-3f) << "at " << x << ", " << z;
  }
}

TEST(HeightfieldMeshTest, TerrainFacesUpAndNormalsFollowTheSlope) {
  Heightfield ramp(3, 3, 20, 20);
  ramp.SetHeights({0, 5, 10, 0, 5, 10, 0, 5, 10});  // rises 10 over 20 along +X
  // A rise of 10 over 20 is a slope of 0.5, and the normal leans back against it by that much.
  Vector3 expected = Vector3{-0.5f, 1, 0}.normalized();
  auto mesh = BuildHeightfieldMesh(ramp, [](Vector3 p, Vector3) { return p.y > 5 ? Color::white() : Color::black(); });
  const auto& idx = mesh->indices();
  for (size_t t = 0; t < idx.size(); t += 3) {
    Vector3 a = mesh->positions()[idx[t]], b = mesh->positions()[idx[t + 1]], c = mesh->positions()[idx[t + 2]];
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
  }
  ExpectNear(mesh->normals()[4], expected, 1e-4f);
  ExpectNear(ramp.GetInterpolatedNormal(7, 13), expected, 1e-4f);
  EXPECT_EQ(mesh->colors()[2], Color::white());
  EXPECT_EQ(mesh->colors()[0], Color::black());
}

}  // namespace
}  // namespace wk
