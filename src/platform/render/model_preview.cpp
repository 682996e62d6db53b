/*
 * Builds a small stage, camera and light under this object on demand and puts one instantiated
 * model on the stage. Start, Show and texture all go through EnsureRig, which fills in the missing
 * rig parts, so whichever runs first makes them. Stage and camera are siblings, so turning the
 * stage spins the model while the view stays still.
 */
#include "platform/render/model_preview.h"

#include <stdexcept>

#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/time/time_state.h"

namespace wk {
namespace {

// Recurses because the layer and the component switches are set object by object; it covers the
// hierarchy as it stands when Show calls it.
void PrepareForDisplay(GameObject& go, int layer) {
  go.set_layer(layer);
  for (Animator* a : go.GetComponents<Animator>()) a->updateMode = AnimatorUpdateMode::kUnscaledTime;
  for (Collider* c : go.GetComponents<Collider>()) c->set_enabled(false);
  for (Rigidbody* b : go.GetComponents<Rigidbody>()) b->set_enabled(false);
  for (Transform* child : go.transform().children()) PrepareForDisplay(child->gameObject(), layer);
}

}  // namespace

void ModelPreview::EnsureRig() {
  if (layer < 0 || layer >= LayerMask::kLayerCount) throw std::invalid_argument("preview layer outside 0..31");
  const int mask = 1 << layer;
  if (!stage) {
    stage = engine().CreateGameObject("PreviewStage", &transform());
    stage->set_layer(layer);
  }
  if (!previewCamera) {
    GameObject* go = engine().CreateGameObject("PreviewCamera", &transform());
    go->set_layer(layer);
    previewCamera = go->AddComponent<Camera>();
    previewCamera->targetTexture = std::make_shared<RenderTexture>(name() + " preview", textureWidth, textureHeight);
    // The position must be set before LookAt, which aims from where the camera then stands.
    go->transform().SetLocalPosition(stage->transform().localPosition() + cameraOffset);
    go->transform().LookAt(stage->transform().position());
  }
  // Set on every call, so a camera supplied by the scene is also limited to this layer.
  previewCamera->cullingMask = mask;
  if (!previewLight) {
    GameObject* go = engine().CreateGameObject("PreviewLight", &transform());
    go->set_layer(layer);
    go->transform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    previewLight = go->AddComponent<Light>();
    previewLight->intensity = lightIntensity;
  }
  previewLight->cullingMask = mask;
}

const std::shared_ptr<RenderTexture>& ModelPreview::texture() {
  EnsureRig();
  return previewCamera->targetTexture;
}

GameObject* ModelPreview::Show(const Template& t) {
  // The checks on template and layer run before Clear, so a bad one leaves the current model in
  // place.
  if (!t.build) throw std::invalid_argument("preview template '" + t.name + "' has no recipe");
  EnsureRig();
  Clear();
  GameObject* root = engine().Instantiate(t, stage->transform().position(), stage->transform().rotation() * t.rotation,
                                          &stage->transform());
  root->transform().SetLocalPosition(Vector3::zero());
  root->transform().SetLocalRotation(t.rotation);
  PrepareForDisplay(*root, layer);
  model_ = root;
  return root;
}

void ModelPreview::Clear() {
  if (model_) engine().Destroy(model_.get());
  model_.Reset();
}

void ModelPreview::Turn(float degrees) {
  if (stage) stage->transform().Rotate({0.0f, degrees, 0.0f});
}

void ModelPreview::Update() {
  // At a turnSpeed of 90, a frame of 0.02 s turns the stage by 1.8 degrees.
  if (turnSpeed != 0.0f) Turn(turnSpeed * Time::unscaledDeltaTime());
}

}  // namespace wk
