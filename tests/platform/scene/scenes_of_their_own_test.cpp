// A scene of its own: entered from the game at the end of a fade, returning when it ends, with
// the stored progression and the kept objects intact; numbered resources in number order.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "platform/scene/load_numbered.h"
#include "platform/ui/tweens.h"
#include "support/engine_fixture.h"
#include "support/memory_prefs.h"

namespace wk {
namespace {

class ScenesOfTheirOwnTest : public test::EngineTest {
 protected:
  // A member, so it is in place before SetUp, whose first scene load already reads PlayerPrefs.
  test::ScopedMemoryPrefs prefs;
  // One entry per recipe run, noting what the recipe could see at that moment. SetUp loads a
  // scene, so each test starts with one entry.
  std::vector<std::string> built;

  void SetUp() override {
    engine.scenes().Register("GamePlayScene", [this] {
      built.push_back("GamePlayScene sees " + std::to_string(PlayerPrefs::GetInt("CubBorned")));
      engine.CreateGameObject("world");
    });
    engine.scenes().Register("CutScene_1", [this] {
      // The previous name is already updated when the recipe runs, so the new scene can tell where
      // it was entered from.
      built.push_back("CutScene_1 from " + engine.scenes().previousSceneName());
      engine.CreateGameObject("story");
    });
    engine.scenes().LoadScene("GamePlayScene");
    Frames(1);
  }
};

TEST_F(ScenesOfTheirOwnTest, AFadesEndLoadsTheCutSceneWhichReturnsWhereItCameFrom) {
  GameObject* music = engine.CreateGameObject("music");
  engine.DontDestroyOnLoad(music);
  // Game code at the end of a fade: record, then reload.
  Tweens::DelayedCall(engine, 0.5f, [this] {
    PlayerPrefs::SetInt("CubBorned", 1);
    // Called from inside a tween callback. The load waits for the end of the frame, so the old
    // scene's objects are not torn down while the callback runs.
    engine.scenes().LoadScene("CutScene_1");
  });
  // Covers the 0.5 s delay and the end of the frame in which the callback fires.
  Seconds(1.0);
  EXPECT_EQ(engine.scenes().activeSceneName(), "CutScene_1");
  EXPECT_EQ(engine.Find("world"), nullptr);
  EXPECT_NE(engine.Find("story"), nullptr);

  // The cut scene needs no fixed name to return to: the previous scene is "GamePlayScene" here,
  // and after this load the two names have changed places.
  engine.scenes().LoadScene(engine.scenes().previousSceneName());
  Frames(1);
  EXPECT_EQ(engine.scenes().activeSceneName(), "GamePlayScene");
  EXPECT_EQ(engine.scenes().previousSceneName(), "CutScene_1");
  EXPECT_EQ(engine.Find("music"), music) << "kept across both loads";
  // The first build reads 0 because nothing was stored yet; the second, after the cut scene, reads
  // the 1 stored by the callback.
  EXPECT_EQ(built, (std::vector<std::string>{"GamePlayScene sees 0", "CutScene_1 from GamePlayScene",
                                             "GamePlayScene sees 1"}));
}

TEST_F(ScenesOfTheirOwnTest, ReloadingTheActiveSceneKeepsWhatWasStoredThatFrame) {
  PlayerPrefs::SetInt("CubBorned", 1);
  engine.scenes().LoadScene(engine.scenes().activeSceneName());
  Frames(1);
  EXPECT_EQ(built.back(), "GamePlayScene sees 1");
  // A reload also moves the active name into the previous one, so both are now the same scene.
  EXPECT_EQ(engine.scenes().previousSceneName(), "GamePlayScene");
}

TEST_F(ScenesOfTheirOwnTest, NumberedResourcesOfAFolderComeInNumberOrder) {
  // Registered out of order on purpose. Sorting as text would put "SkinTexture_10" before
  // "SkinTexture_2"; by number it is 1, 2, 10. Names without a number after the prefix are kept
  // and come last.
  for (const char* name : {"SkinTexture_10", "SkinTexture_2", "SkinTexture_1", "Readme", "SkinTexture_x"}) {
    engine.resources().RegisterAsset<Texture>(std::string("SkinTextures/") + name,
                                              Texture::Solid(name, Color::white()));
  }
  // The folder name only starts like "SkinTextures". Were it matched by its leading characters,
  // the number 0 would put this texture first in the list.
  engine.resources().RegisterAsset<Texture>("SkinTexturesOld/SkinTexture_0",
                                            Texture::Solid("SkinTexture_0", Color::white()));
  std::vector<std::string> names;
  for (const auto& t : LoadAllNumbered<Texture>(engine.resources(), "SkinTextures", "SkinTexture_")) {
    names.push_back(t->name());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"SkinTexture_1", "SkinTexture_2", "SkinTexture_10", "Readme", "SkinTexture_x"}));
}

}  // namespace
}  // namespace wk
