// A model shown on a menu page: its own camera, light and layer, animated and turning while the
// world is paused, out of the world's physics.
#include "platform/render/model_preview.h"

#include <memory>

#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "render_fixture.h"

namespace wk {
namespace {

// Checks a model shown through a preview component with a camera, light and stage of its own.
// SetUp builds a template with a collider, a body and an animated child, hides the preview from
// the world's camera and sun, and stops scaled time. The tests then call Show and look at layers,
// pose, animation and physics. The time scale is static, so TearDown has to put it back for later
// tests.
class ModelPreviewTest : public test::RenderTest {
 protected:
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Creature");
  Template creature;
  ModelPreview* preview = nullptr;
  Light* sun = nullptr;

  void SetUp() override {
    // The base SetUp creates the camera that HideFrom needs further down.
    RenderTest::SetUp();
    controller->AddState({.name = "Idle", .length = 2.0f, .loop = true});
    creature.name = "Creature";
    creature.rotation = Quaternion::Euler({0, 180, 0});
    // The lambda holds this and reads controller when it is run, so the template must not be shown
    // after the fixture is gone.
    creature.build = [this](GameObject& root) {
      root.transform().SetLocalScale({2, 2, 2});
      root.AddComponent<BoxCollider>();
      root.AddComponent<Rigidbody>();
      // A child below the root lets the tests see that the preview layer reaches the whole model.
      GameObject* model = root.engine().CreateGameObject("model", &root.transform());
      model->AddComponent<Animator>(controller);
    };
    sun = engine.CreateGameObject("sun")->AddComponent<Light>();
    GameObject* page = engine.CreateGameObject("CharacterEditor");
    page->transform().SetPosition({0, -500, 0});
    preview = page->AddComponent<ModelPreview>();
    preview->HideFrom(*camera);
    preview->HideFrom(*sun);
    Time::SetTimeScale(0.0f);  // the menu pauses the world
  }
  void TearDown() override {
    Time::SetTimeScale(1.0f);
    RenderTest::TearDown();
  }
};

TEST_F(ModelPreviewTest, TheModelSitsOnThePreviewLayerSeenOnlyByThePreviewCameraAndLight) {
  GameObject* model = preview->Show(creature);
  const int layer = preview->layer;
  EXPECT_EQ(model->layer(), layer);
  EXPECT_EQ(model->transform().Find("model")->gameObject().layer(), layer);
  EXPECT_TRUE(preview->previewCamera->DrawsLayer(layer));
  EXPECT_FALSE(preview->previewCamera->DrawsLayer(0)) << "the preview shows nothing of the world";
  EXPECT_FALSE(camera->DrawsLayer(layer)) << "the world camera leaves the model out";
  // FindSun looks only at lights the mask lets through, so the two cameras get different suns.
  EXPECT_EQ(Light::FindSun(engine, preview->previewCamera->cullingMask), preview->previewLight.get());
  EXPECT_EQ(Light::FindSun(engine, camera->cullingMask), sun);
  EXPECT_EQ(Camera::ViewCamera(engine), camera) << "the preview draws into its texture, not the screen";
  ASSERT_NE(preview->texture(), nullptr);
  EXPECT_EQ(preview->texture()->width(), 512);
  EXPECT_EQ(preview->previewCamera->targetTexture, preview->texture());
  const Vector3 toModel = (model->transform().position() - preview->previewCamera->transform().position()).normalized();
  // A dot product over 0.99 means the camera's aim is off by about 8 degrees at most.
  EXPECT_GT(Vector3::Dot(preview->previewCamera->transform().forward(), toModel), 0.99f) << "aimed at the stage";
}

TEST_F(ModelPreviewTest, TheModelKeepsItsTemplatePoseAnimatesAndTurnsAtTimeScaleZeroWithoutFalling) {
  preview->turnSpeed = 90.0f;
  GameObject* model = preview->Show(creature);
  const Vector3 placed = model->transform().position();
  EXPECT_NEAR(model->transform().localScale().x, 2.0f, 1e-5f);
  // The stage turns, not the model, so the model's local rotation stays that of the template.
  EXPECT_NEAR(Quaternion::Angle(model->transform().localRotation(), creature.rotation), 0.0f, 0.01f);
  Seconds(1.0);
  Animator* animator = model->transform().Find("model")->gameObject().GetComponent<Animator>();
  // One second of a two-second clip is 0.5. At time scale 0 it gets there only by running on
  // unscaled time.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f) << "animates in the paused menu";
  EXPECT_NEAR(Quaternion::Angle(preview->stage->transform().localRotation(), Quaternion::identity()), 90.0f, 1.0f);
  // Scaled time has to run again here, as nothing would fall in a paused world and the height
  // check would prove nothing.
  Time::SetTimeScale(1.0f);
  Seconds(1.0);
  EXPECT_NEAR(model->transform().position().y, placed.y, 1e-4f) << "its body takes no part in the world's physics";
  EXPECT_FALSE(model->GetComponent<Rigidbody>()->enabled());
}

TEST_F(ModelPreviewTest, ShowingAnotherModelReplacesTheFirst) {
  GameObject* first = preview->Show(creature);
  GameObject* second = preview->Show(creature);
  // The Ref is taken while the first model still exists. It turns false once the object is gone,
  // which a raw pointer could not show.
  Ref<GameObject> firstRef(first);
  Frames(1);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(preview->model(), second);
  // Counted after a frame, when the replaced model has left the stage.
  EXPECT_EQ(preview->stage->transform().childCount(), 1);
  preview->Clear();
  Frames(1);
  EXPECT_EQ(preview->model(), nullptr);
  EXPECT_THROW(preview->Show(Template{}), std::invalid_argument);
}

}  // namespace
}  // namespace wk
