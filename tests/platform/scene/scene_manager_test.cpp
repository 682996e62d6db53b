// Scenes load by name at the end of the frame; kept objects survive; resources by path.
#include "support/engine_fixture.h"

namespace wk {
namespace {

// Tells whether Awake ran before or after the creating code had filled in value. The -1 in
// valueInAwake stands until Awake has run, so it cannot be mistaken for a copied 0.
class Marker : public Behaviour {
 public:
  int value = 0;
  int valueInAwake = -1;
  void Awake() override { valueInAwake = value; }
};

class SceneManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    engine.scenes().Register("One", [this] {
      auto* m = engine.CreateGameObject("one")->AddComponent<Marker>();
      // Set after AddComponent returns, so valueInAwake becomes 1 only if Awake is held back until
      // the recipe has finished. An Awake run inside AddComponent would have copied 0.
      m->value = 1;
    });
    engine.scenes().Register("Two", [this] { engine.CreateGameObject("two"); });
  }
};

TEST_F(SceneManagerTest, LoadHappensAtTheEndOfTheFrame) {
  engine.scenes().LoadScene("One");
  // LoadScene only records the request: until the frame ends there is neither an object nor a new
  // active name.
  EXPECT_EQ(engine.Find("one"), nullptr);
  EXPECT_EQ(engine.scenes().activeSceneName(), "");
  engine.Frame(test::kFrame);
  ASSERT_NE(engine.Find("one"), nullptr);
  EXPECT_EQ(engine.scenes().activeSceneName(), "One");
  EXPECT_EQ(engine.Find("one")->GetComponent<Marker>()->valueInAwake, 1) << "recipes build in a batch";
}

TEST_F(SceneManagerTest, LoadingReplacesTheSceneButKeepsObjectsMarkedToStay) {
  engine.scenes().LoadScene("One");
  Frames(1);
  GameObject* kept = engine.CreateGameObject("kept");
  GameObject* child = engine.CreateGameObject("kept-child", &kept->transform());
  engine.DontDestroyOnLoad(child);  // marks the root
  // The Ref turns false once its object is destroyed, so the old object can be checked without
  // touching a dead pointer.
  Ref<GameObject> one(engine.Find("one"));
  engine.scenes().LoadScene("Two");
  Frames(1);
  EXPECT_FALSE(one);
  EXPECT_NE(engine.Find("two"), nullptr);
  // Compares pointers, so an object rebuilt under the same name would not pass.
  EXPECT_EQ(engine.Find("kept"), kept);
  EXPECT_EQ(engine.Find("kept-child"), child);
}

TEST_F(SceneManagerTest, ReloadingTheActiveSceneRebuildsIt) {
  engine.scenes().LoadScene("One");
  Frames(1);
  // Needed because the reload creates another object called "one", and Find by name cannot tell
  // the two apart.
  Ref<GameObject> first(engine.Find("one"));
  engine.scenes().LoadScene(engine.scenes().activeSceneName());
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_NE(engine.Find("one"), nullptr);
  // A reload counts as a load of its own: the first "One" and its repeat make 2.
  EXPECT_EQ(engine.scenes().loadCount(), 2);
}

TEST_F(SceneManagerTest, UnknownSceneIsRefused) {
  // The throw comes from the LoadScene call itself, not from the end of the frame where a load
  // takes place.
  EXPECT_THROW(engine.scenes().LoadScene("Nowhere"), std::invalid_argument);
}

TEST_F(SceneManagerTest, TemplatesInstantiateByPathInABatch) {
  // The template carries {1, 2, 3} while Instantiate is given {5, 0, 5}; the position check below
  // expects the caller's value to win.
  engine.resources().RegisterTemplate("NormalEnemies/Enemy_1", Template{"Enemy_1", {1, 2, 3}, {}, [](GameObject& root) {
                                                                          root.set_tag("Enemy");
                                                                          root.AddComponent<Marker>()->value = 9;
                                                                          GameObject::Create("model", &root.transform());
                                                                        }});
  GameObject* e = engine.Instantiate("NormalEnemies/Enemy_1", {5, 0, 5}, Quaternion::identity());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->tag(), "Enemy");
  EXPECT_EQ(e->transform().position(), (Vector3{5, 0, 5}));
  EXPECT_EQ(e->GetComponent<Marker>()->valueInAwake, 9);
  EXPECT_NE(e->transform().Find("model"), nullptr);
  // An unknown template path yields null, unlike an unknown scene name, which throws.
  EXPECT_EQ(engine.Instantiate("NormalEnemies/Enemy_99", {}, {}), nullptr);
}

TEST_F(SceneManagerTest, AssetsLoadByPathAndFolderInPathOrder) {
  struct Clip {
    std::string name;
  };
  engine.resources().RegisterAsset("Sounds/Call/b", std::make_shared<Clip>(Clip{"b"}));
  // Registered after "b", so finding "a" first in the LoadAll result shows path order and not
  // registration order.
  engine.resources().RegisterAsset("Sounds/Call/a", std::make_shared<Clip>(Clip{"a"}));
  // Begins with the same characters as the folder "Sounds/Call" but does not lie in it, so LoadAll
  // must leave it out and return 2 clips.
  engine.resources().RegisterAsset("Sounds/Callout", std::make_shared<Clip>(Clip{"x"}));
  EXPECT_EQ(engine.resources().Load<Clip>("Sounds/Call/a")->name, "a");
  EXPECT_EQ(engine.resources().Load<int>("Sounds/Call/a"), nullptr) << "wrong type";
  auto all = engine.resources().LoadAll<Clip>("Sounds/Call");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name, "a");
}

}  // namespace
}  // namespace wk
