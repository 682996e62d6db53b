#pragma once
// ModelPreview: a model shown on a menu page, apart from the world (the character editor's
// turning creature). It has a rig of its own, made on first use unless the scene set it:
//   previewCamera  a child camera that draws into `texture` (a RawImage on the page shows it)
//                  and only the preview's layer, aimed at the stage from `cameraOffset`;
//   previewLight   a child directional light that lights only the preview's layer;
//   stage          the child that the model sits on and that turns.
// Show(template) replaces the model: it is built under the stage with the template's rotation
// as its local rotation and the scale its recipe gives it, every object of it moves to `layer`,
// its animators run on unscaled time (the world behind the menu is paused at time scale 0), and
// its colliders and bodies are switched off (a model on display takes no part in the world's
// physics). The stage turns by `turnSpeed` degrees per second of unscaled time, and by Turn.
// The world's cameras and lights must leave `layer` out of their culling masks: HideFrom does
// that for one of them.
#include <memory>

#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_texture.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"

namespace wk {

class ModelPreview : public Behaviour {
 public:
  static constexpr int kDefaultLayer = 30;

  int layer = kDefaultLayer;  // 0..31; set before the first Show
  int textureWidth = 512;     // of the texture made with the rig
  int textureHeight = 512;
  Vector3 cameraOffset{0.0f, 1.0f, 4.0f};  // from the stage, in this object's space
  float turnSpeed = 0.0f;                  // degrees per second about the stage's up axis
  float lightIntensity = 1.0f;             // of the light made with the rig

  Ref<Camera> previewCamera;
  Ref<Light> previewLight;
  Ref<GameObject> stage;

  // Throws std::invalid_argument for a template without a recipe.
  GameObject* Show(const Template& model);
  void Clear();
  GameObject* model() const { return model_.get(); }
  const std::shared_ptr<RenderTexture>& texture();
  // Turns the stage (a drag on the page).
  void Turn(float degrees);

  void HideFrom(Camera& camera) const { camera.cullingMask &= ~(1 << layer); }
  void HideFrom(Light& light) const { light.cullingMask &= ~(1 << layer); }

 protected:
  void Start() override { EnsureRig(); }
  void Update() override;

 private:
  void EnsureRig();

  Ref<GameObject> model_;
};

}  // namespace wk
