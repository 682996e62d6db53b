// Which cameras draw to the screen, in what order, and which layers each draws.
#include <algorithm>

#include "platform/physics/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"

namespace wk {

bool Camera::DrawsLayer(int layer) const {
  if (layer < 0 || layer >= LayerMask::kLayerCount) layer = 0;
  return LayerMask{cullingMask}.Contains(layer);
}

std::vector<Camera*> Camera::ScreenCameras(const Engine& engine) {
  std::vector<Camera*> cameras;
  for (Camera* c : engine.FindObjectsOfType<Camera>()) {
    if (c->isActiveAndEnabled() && !c->IsDestroying() && c->drawsToScreen()) cameras.push_back(c);
  }
  // Stable, so equal depths keep the order they were found in: A, B, C with depths 1, 0, 1 draw as
  // B, A, C.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::ViewCamera(const Engine& engine) {
  std::vector<Camera*> cameras = ScreenCameras(engine);
  // back() on an empty vector is undefined, so having no screen camera is handled first. For A, B,
  // C above the result is C.
  return cameras.empty() ? nullptr : cameras.back();
}

}  // namespace wk
