#pragma once
// Builders of the primitive meshes creatures, props and water are made of. Every primitive is
// centred on its own origin (the plane lies in the XZ plane facing +Y) and has smooth normals
// on curved faces and flat normals on flat ones.
#include <memory>

#include "platform/render/mesh.h"

namespace wk {

struct PrimitiveMesh {
  static std::shared_ptr<Mesh> Cube(float size = 1.0f);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // `height` is the whole length along Y, caps included; it is at least 2 * radius.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // Base at -height/2, apex at +height/2.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
};

}  // namespace wk
