#pragma once
// The mesh of an object, drawn by the MeshRenderer on the same object.
#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace wk {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh_(std::move(m)) {}

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  // Another mesh (on an attached filter): the renderer and the visibility pass take it in.
  void set_mesh(std::shared_ptr<Mesh> m);

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace wk
