#pragma once
// A canvas at the 1280x720 reference size (one canvas unit per pixel) with the UI systems
// installed, and helpers to place widgets by their lower-left corner and to click them.
#include <string>

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tween_system.h"
#include "support/engine_fixture.h"

namespace wk::test {

class UiTest : public EngineTest {
 protected:
  EventSystem& events = EventSystem::Of(engine);
  TweenSystem& tweens = TweenSystem::Of(engine);
  Canvas* canvas = nullptr;

  void SetUp() override {
    Screen::ResetSize();
    canvas = engine.CreateGameObject("Canvas")->AddComponent<Canvas>();
  }
  // Destroys the scene while the test's own members (logs that listeners write to) still exist:
  // controls raise events as they go (a joystick ends its drag).
  void TearDown() override {
    for (const auto& go : engine.objects()) {
      if (!go->transform().parent()) engine.Destroy(go.get());
    }
    engine.Frame(0.0);
    Screen::ResetSize();
  }

  // An object whose rect has its lower-left corner at `at` and the given size, in the parent's
  // space (canvas units; pixels at the reference size).
  GameObject* Place(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
    GameObject* go = engine.CreateGameObject(name, &(parent ? parent : &canvas->gameObject())->transform());
    RectTransform& rt = RectTransform::Of(*go);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.set_pivot({0, 0});
    rt.set_anchoredPosition(at);
    rt.set_sizeDelta(size);
    return go;
  }
  // A placed object with a raycast-target image and a component T.
  template <typename T>
  T* Widget(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
    GameObject* go = Place(name, at, size, parent);
    go->AddComponent<Image>();
    return go->AddComponent<T>();
  }

  void Click(Vector2 p, int pointer = 0) {
    events.PointerDown(pointer, p);
    events.PointerUp(pointer, p);
    Frames(1);
  }
};

}  // namespace wk::test
