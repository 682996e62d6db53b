#pragma once
// The mesh of an object, drawn by the MeshRenderer on the same object.
#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace wk {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}

  std::shared_ptr<Mesh> mesh;
};

}  // namespace wk
