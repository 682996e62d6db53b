/*
 * Stores vertex streams and triangles, and checks a setter's input before storing it, so a refused
 * call leaves the mesh as it was. Positions go in first, because the other streams and the indices
 * are checked against their count. RecalculateNormals reads both positions and indices, so it
 * belongs after SetIndices.
 */
#include "platform/render/mesh.h"

#include <atomic>
#include <stdexcept>

namespace wk {
namespace {
// Atomic, so meshes made on different threads still draw different numbers.
std::atomic<uint64_t> g_nextMeshId{1};

template <typename T>
void CheckStream(const std::vector<T>& stream, size_t vertices, const char* what) {
  if (!stream.empty() && stream.size() != vertices) {
    throw std::invalid_argument(std::string("mesh ") + what + " count " + std::to_string(stream.size()) +
                                " does not match " + std::to_string(vertices) + " vertices");
  }
}
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(g_nextMeshId.fetch_add(1)) {}

void Mesh::SetPositions(std::vector<Vector3> p) {
  // The indices in use must fit the new positions; to shrink a mesh below them, set an empty or
  // smaller index list first.
  for (uint32_t i : indices_) {
    if (i >= p.size()) throw std::invalid_argument("mesh positions shrink below an index in use");
  }
  positions_ = std::move(p);
  RecalculateBounds();
  ++version_;
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  CheckStream(n, positions_.size(), "normal");
  normals_ = std::move(n);
  ++version_;
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  CheckStream(uv, positions_.size(), "uv");
  uvs_ = std::move(uv);
  ++version_;
}

void Mesh::SetColors(std::vector<Color> c) {
  CheckStream(c, positions_.size(), "colour");
  colors_ = std::move(c);
  ++version_;
}

void Mesh::SetIndices(std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0) throw std::invalid_argument("mesh index count is not a multiple of 3");
  for (uint32_t i : indices) {
    if (i >= positions_.size()) {
      throw std::invalid_argument("mesh index " + std::to_string(i) + " is out of range of " +
                                  std::to_string(positions_.size()) + " vertices");
    }
  }
  indices_ = std::move(indices);
  ++version_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(positions_.size());
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    // The cross product's length is twice the area: larger triangles weigh more.
    Vector3 face = Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  // A vertex that no triangle uses, or whose faces cancel out, has a zero sum with no direction to
  // normalise, so it points up.
  for (Vector3& v : n) v = v.sqrMagnitude() > 0.0f ? v.normalized() : Vector3::up();
  normals_ = std::move(n);
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (positions_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a real point rather than zero keeps the origin out of the box: x values 2 and 6
  // give centre 4 and extent 2.
  Vector3 lo = positions_[0], hi = positions_[0];
  for (const Vector3& p : positions_) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace wk
