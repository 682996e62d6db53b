#pragma once
// An engine with the visibility system, a main camera at the origin looking along +Z, and the
// process-wide screen and quality settings put back after each test.
#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/quality_settings.h"
#include "platform/render/screen.h"
#include "platform/render/visibility_system.h"
#include "support/engine_fixture.h"

namespace wk::test {

class RenderTest : public EngineTest {
 protected:
  Camera* camera = nullptr;

  void SetUp() override {
    VisibilitySystem::Install(engine);
    GameObject* go = engine.CreateGameObject("Main Camera");
    go->set_tag(Camera::kMainCameraTag);
    camera = go->AddComponent<Camera>();
  }
  void TearDown() override {
    Screen::ResetSize();
    QualitySettings::SetShadowDistance(50.0f);
    QualitySettings::SetMasterTextureLimit(0);
  }

  MeshRenderer* AddCube(const std::string& name, Vector3 position) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<MeshFilter>(PrimitiveMesh::Cube());
    return go->AddComponent<MeshRenderer>();
  }
};

}  // namespace wk::test
