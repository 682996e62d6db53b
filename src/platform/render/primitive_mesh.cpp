/*
 * Generates cubes, spheres, capsules, cylinders, cones and planes through a MeshBuilder, which
 * hands out an index per vertex and takes faces as indices. Sizes that fail RequirePositive throw,
 * while counts that are too low are raised to the least that still gives a solid shape. Spheres
 * and capsules are stacks of SphereRow rows stitched by JoinRows; cylinders and cones build their
 * own sides and close them with AddCap. Vertices are repeated wherever neighbouring faces need
 * different normals or texture coordinates.
 */
#include "platform/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/mathf.h"
#include "platform/render/mesh_builder.h"

namespace wk {
namespace {

void RequirePositive(float v, const char* what) {
  // The negated comparison also rejects NaN, for which v > 0 is false; infinity is caught by
  // isfinite.
  if (!(v > 0.0f) || !std::isfinite(v)) throw std::invalid_argument(std::string("primitive ") + what + " must be above 0");
}

Vector3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// A disc at height y facing `up` (+1) or down (-1).
void AddCap(MeshBuilder& b, float radius, float y, float up, int segments) {
  Vector3 normal{0, up, 0};
  uint32_t centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
  std::vector<uint32_t> rim;
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * Mathf::kPi * static_cast<float>(s) / static_cast<float>(segments);
    rim.push_back(b.Vertex(Ring(a, radius, y), normal, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f}));
  }
  for (int s = 0; s < segments; ++s) b.Triangle(centre, rim[s], rim[s + 1]);
}

// Rows of vertices joined into bands; a row whose points all coincide (a pole) makes triangles.
void JoinRows(MeshBuilder& b, const std::vector<std::vector<uint32_t>>& rows, const std::vector<bool>& pole) {
  // Rows run from top to bottom and must be equally long, with one pole flag per row. A default
  // sphere has 17 rows of 25 vertices, giving 14 bands of 24 quads and a band of 24 triangles at
  // each pole.
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    const auto& top = rows[r];
    const auto& bottom = rows[r + 1];
    for (size_t s = 0; s + 1 < top.size(); ++s) {
      // All points of a pole row share one position, so one edge of each quad would have no
      // length; a single triangle per segment fills the band instead.
      if (pole[r]) {
        b.Triangle(top[s], bottom[s + 1], bottom[s]);
      } else if (pole[r + 1]) {
        b.Triangle(top[s], top[s + 1], bottom[s]);
      } else {
        b.Quad(top[s], top[s + 1], bottom[s + 1], bottom[s]);
      }
    }
  }
}

// One row of a sphere-like surface: latitude angle `theta` from the top pole, centred at `cy`.
std::vector<uint32_t> SphereRow(MeshBuilder& b, float radius, float theta, float cy, int segments, float v) {
  std::vector<uint32_t> row;
  // The last vertex repeats the first one's position with u = 1 instead of 0; without it the final
  // segment would squeeze the whole texture backwards into one strip.
  for (int s = 0; s <= segments; ++s) {
    float phi = 2.0f * Mathf::kPi * static_cast<float>(s) / static_cast<float>(segments);
    // On a unit sphere the position is also the normal, so n serves as both; theta 0 gives (0, 1,
    // 0) and theta pi gives (0, -1, 0).
    Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    row.push_back(b.Vertex(n * radius + Vector3{0, cy, 0}, n, {static_cast<float>(s) / static_cast<float>(segments), v}));
  }
  return row;
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Cube(float size) {
  RequirePositive(size, "cube size");
  MeshBuilder b;
  const float h = size * 0.5f;
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n = axes[axis] * sign;
      // The other two axes follow cyclically, so for the X faces u is up and v is forward. Each
      // face gets four corners of its own, 24 in all, to keep its normal flat.
      Vector3 u = axes[(axis + 1) % 3];
      Vector3 v = axes[(axis + 2) % 3];
      Vector3 c = n * h;
      uint32_t i0 = b.Vertex(c - u * h - v * h, n, {0, 0});
      uint32_t i1 = b.Vertex(c + u * h - v * h, n, {1, 0});
      uint32_t i2 = b.Vertex(c + u * h + v * h, n, {1, 1});
      uint32_t i3 = b.Vertex(c - u * h + v * h, n, {0, 1});
      b.Quad(i0, i1, i2, i3);
    }
  }
  return b.Build("Cube");
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings) {
  RequirePositive(radius, "sphere radius");
  segments = std::max(segments, 3);
  // Two rings leave at least one row between the poles, so no band joins a pole to a pole.
  rings = std::max(rings, 2);
  MeshBuilder b;
  std::vector<std::vector<uint32_t>> rows;
  std::vector<bool> pole;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    rows.push_back(SphereRow(b, radius, t * Mathf::kPi, 0.0f, segments, 1.0f - t));
    pole.push_back(r == 0 || r == rings);
  }
  JoinRows(b, rows, pole);
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height, int segments, int capRings) {
  RequirePositive(radius, "capsule radius");
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  // With radius 0.5 and height 2, half is 0.5 and total is 2. A height below 2 * radius gives half
  // = 0, so the shape becomes a sphere instead of failing.
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
  const float total = 2.0f * (half + radius);
  MeshBuilder b;
  std::vector<std::vector<uint32_t>> rows;
  std::vector<bool> pole;
  auto addRow = [&](float theta, float cy, bool isPole) {
    float y = std::cos(theta) * radius + cy;
    // The v coordinate follows height rather than row number, so the long straight band gets its
    // fair share of the texture. With radius 0.5 and height 2, the equator rows at y = 0.5 and
    // -0.5 get v = 0.75 and 0.25.
    rows.push_back(SphereRow(b, radius, theta, cy, segments, (y + total * 0.5f) / total));
    pole.push_back(isPole);
  };
  // The upper hemisphere runs from pole to equator and the lower one from equator to pole;
  // JoinRows turns the gap between the two equator rows into the straight wall.
  for (int r = 0; r <= capRings; ++r) addRow(0.5f * Mathf::kPi * static_cast<float>(r) / static_cast<float>(capRings), half, r == 0);
  // Without a straight part the two hemispheres share the equator row.
  for (int r = half > 0.0f ? 0 : 1; r <= capRings; ++r) {
    addRow(0.5f * Mathf::kPi * (1.0f + static_cast<float>(r) / static_cast<float>(capRings)), -half, r == capRings);
  }
  JoinRows(b, rows, pole);
  return b.Build("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments) {
  RequirePositive(radius, "cylinder radius");
  RequirePositive(height, "cylinder height");
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  MeshBuilder b;
  std::vector<uint32_t> top, bottom;
  for (int s = 0; s <= segments; ++s) {
    float u = static_cast<float>(s) / static_cast<float>(segments);
    float a = 2.0f * Mathf::kPi * u;
    Vector3 n = Ring(a, 1.0f, 0.0f);
    top.push_back(b.Vertex(Ring(a, radius, h), n, {u, 1}));
    bottom.push_back(b.Vertex(Ring(a, radius, -h), n, {u, 0}));
  }
  for (int s = 0; s < segments; ++s) b.Quad(top[s], top[s + 1], bottom[s + 1], bottom[s]);
  // The caps add rim vertices of their own, since the side's rim normals point outwards and the
  // caps' point along Y.
  AddCap(b, radius, h, 1.0f, segments);
  AddCap(b, radius, -h, -1.0f, segments);
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cone(float radius, float height, int segments) {
  RequirePositive(radius, "cone radius");
  RequirePositive(height, "cone height");
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  MeshBuilder b;
  // The side normal leans up by the slope: perpendicular to the line from the rim to the apex.
  auto sideNormal = [&](float a) { return Vector3{std::cos(a) * height, radius, std::sin(a) * height}.normalized(); };
  for (int s = 0; s < segments; ++s) {
    float u0 = static_cast<float>(s) / static_cast<float>(segments);
    float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
    float a0 = 2.0f * Mathf::kPi * u0, a1 = 2.0f * Mathf::kPi * u1;
    // The tip has no single normal, so each segment gets its own apex vertex with the normal of
    // its middle angle. Rim normals depend only on the angle, so neighbouring segments agree along
    // their shared edge.
    uint32_t apex = b.Vertex({0, h, 0}, sideNormal((a0 + a1) * 0.5f), {(u0 + u1) * 0.5f, 1});
    uint32_t r0 = b.Vertex(Ring(a0, radius, -h), sideNormal(a0), {u0, 0});
    uint32_t r1 = b.Vertex(Ring(a1, radius, -h), sideNormal(a1), {u1, 0});
    b.Triangle(apex, r0, r1);
  }
  AddCap(b, radius, -h, -1.0f, segments);
  return b.Build("Cone");
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane(float width, float depth, int subdivisions) {
  RequirePositive(width, "plane width");
  RequirePositive(depth, "plane depth");
  subdivisions = std::max(subdivisions, 1);
  MeshBuilder b;
  const int n = subdivisions + 1;
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(subdivisions);
      float v = static_cast<float>(z) / static_cast<float>(subdivisions);
      b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
    }
  }
  for (int z = 0; z < subdivisions; ++z) {
    for (int x = 0; x < subdivisions; ++x) {
      // Relies on vertices being numbered from 0 in the order added above, row by row along x.
      // With 10 subdivisions n is 11, so the cell at x = 2, z = 3 starts at 35 and uses 35, 46, 47
      // and 36.
      uint32_t i = static_cast<uint32_t>(z * n + x);
      b.Quad(i, i + static_cast<uint32_t>(n), i + static_cast<uint32_t>(n) + 1, i + 1);
    }
  }
  return b.Build("Plane");
}

}  // namespace wk
