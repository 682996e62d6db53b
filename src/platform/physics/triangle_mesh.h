#pragma once
// Static triangle geometry for a MeshCollider: vertices in the object's local space and three
// vertex indices per triangle. Faces wind clockwise seen from the front, as the renderer draws
// them; rays hit only front faces.
#include <vector>

#include "platform/math/vector3.h"

namespace wk {

struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
};

}  // namespace wk
