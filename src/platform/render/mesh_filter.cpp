/*
 * Stores the new mesh before notifying, so whoever reacts reads the new one.
 */
#include "platform/render/mesh_filter.h"

#include "platform/scene/game_object.h"

namespace wk {

void MeshFilter::set_mesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  gameObject().NotifyObjectChanged();
}

}  // namespace wk
