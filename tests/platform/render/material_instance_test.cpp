// Materials per slot, copied to change one object's look alone: skins and tattoos.
#include <memory>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "support/engine_fixture.h"

namespace wk {
namespace {

// Checks when renderers share a material and when a slot gets a copy of its own. Both renderers
// start with the same two material pointers, so an edit to the original would show on both. The
// tests edit a copy on the cub, then look at the player and the original for leaks.
class MaterialInstanceTest : public test::EngineTest {
 protected:
  static constexpr size_t kTattooSlot = 1;
  std::shared_ptr<Material> body = std::make_shared<Material>("Body");
  std::shared_ptr<Material> tattoo = std::make_shared<Material>("Tattoo");
  std::shared_ptr<Texture> tattooTexture = Texture::Solid("Tatoo_3", Color::red());
  MeshRenderer* player = nullptr;
  MeshRenderer* cub = nullptr;

  void SetUp() override {
    for (MeshRenderer** r : {&player, &cub}) {
      *r = engine.CreateGameObject("body")->AddComponent<MeshRenderer>();
      (*r)->SetMaterials({body, tattoo});  // both built from one template: shared materials
    }
  }
};

TEST_F(MaterialInstanceTest, ATattooOnTheCubsOwnCopyLeavesThePlayerAsItWas) {
  Material* own = cub->InstanceMaterial(kTattooSlot);
  ASSERT_NE(own, nullptr);
  own->SetMainTexture(tattooTexture);
  EXPECT_EQ(cub->materialAt(kTattooSlot)->mainTexture(), tattooTexture);
  EXPECT_EQ(player->materialAt(kTattooSlot), tattoo.get());
  EXPECT_EQ(tattoo->mainTexture(), nullptr);
  EXPECT_EQ(own->name, "Tattoo");
  // A second call has to return the same pointer, because a fresh copy would drop the texture set
  // above.
  EXPECT_EQ(cub->InstanceMaterial(kTattooSlot), own) << "one copy per slot";
  EXPECT_EQ(cub->materialAt(0), body.get()) << "other slots stay shared";
}

TEST_F(MaterialInstanceTest, ASkinIsASharedCopyWithItsTextureOnANamedProperty) {
  // The editor's skins: copies of the model's first material, one texture each.
  std::vector<std::shared_ptr<Material>> skins;
  for (int i = 0; i < 3; ++i) {
    // Copying *body first keeps the texture off the shared original, which the player still uses.
    auto skin = std::make_shared<Material>(*body);
    skin->SetTexture("_MainTex", Texture::Solid("SkinTexture_" + std::to_string(i), Color::white()));
    skins.push_back(skin);
  }
  cub->SetMaterial(skins[2]);
  // mainTexture() finds the texture that was set under the "_MainTex" name, so both ways reach one
  // property.
  EXPECT_EQ(cub->material()->mainTexture()->name(), "SkinTexture_2");
  EXPECT_EQ(body->mainTexture(), nullptr);
  EXPECT_EQ(player->material(), body.get());

  Material* own = cub->InstanceMaterial(0);
  own->color = Color::black();
  EXPECT_NE(own, skins[2].get()) << "a skin set afresh is shared again until copied";
  EXPECT_EQ(skins[2]->color, Color::white());
}

TEST_F(MaterialInstanceTest, SlotsGrowOnDemandAndMissingSlotsHaveNoMaterial) {
  EXPECT_EQ(cub->InstanceMaterial(5), nullptr);
  EXPECT_EQ(cub->materialAt(5), nullptr);
  cub->SetMaterialAt(3, tattoo);
  // Filling slot 3 of a two-slot list makes it 4 long, with slot 2 empty. It would be 6 if asking
  // for slot 5 above had grown the list.
  EXPECT_EQ(cub->materials().size(), 4u);
  EXPECT_EQ(cub->materialAt(2), nullptr);
  EXPECT_EQ(cub->InstanceMaterial(2), nullptr);
  EXPECT_NE(cub->InstanceMaterial(3), tattoo.get());
}

}  // namespace
}  // namespace wk
