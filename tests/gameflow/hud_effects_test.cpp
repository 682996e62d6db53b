// The small shared widgets: the full-screen fade, the pulse, the back key's quit and the corner
// map's frame, on a bare engine with fixed 1/60 s frames.
#include <gtest/gtest.h>

#include "gameflow/mini_map_frame.h"
#include "gameflow/quit_on_escape_or_back.h"
#include "platform/render/mini_map.h"
#include "platform/render/screen.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"
#include "widgets/fade_in_fade_out.h"
#include "widgets/scale_in_out.h"

namespace wk {
namespace {

// Runs each small widget alone on the engine and steps it by counted frames, 60 to the second,
// reading its result from the image, the transform, the map or the static application state. No
// HUD or run is needed. The quit request and the screen size are static and outlive a test's
// engine, so the destructor puts them back for the next test.
class HudEffectsTest : public test::EngineTest {
 protected:
  ~HudEffectsTest() override {
    Application::ResetQuitRequest();
    Screen::ResetSize();
  }
};

TEST_F(HudEffectsTest, FadeInGoesOpaqueInHalfASecondThenHoldsASecondAndClearsInHalfASecond) {
  GameObject* overlay = engine.CreateGameObject("Fade");
  Image* image = overlay->AddComponent<Image>();
  // The overlay is off before the fade is added, so FadeIn itself has to switch it on.
  overlay->SetActive(false);
  FadeInFadeOut* fade = overlay->AddComponent<FadeInFadeOut>();
  int in = 0, out = 0;
  fade->OnFadeInComplete.Add([&] { ++in; });
  fade->OnFadeOutComplete.Add([&] { ++out; });

  fade->FadeIn();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
  // 15 of the 30 frames of the fade, so a linear alpha stands at 0.5.
  Frames(15);
  EXPECT_NEAR(image->alpha(), 0.5f, 0.01f) << "linear";
  Frames(15);
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
  EXPECT_EQ(in, 1);
  // The hold lasts 60 frames; 58 stops just short of its end.
  Frames(58);
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f) << "held for a second";
  // Two frames end the hold and 15 go into the fade out. One frame changes alpha by about 0.033,
  // so the wider tolerance allows a slip of one frame.
  Frames(17);
  EXPECT_NEAR(image->alpha(), 0.5f, 0.05f);
  EXPECT_EQ(out, 0);
  Frames(15);
  EXPECT_EQ(out, 1);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
  EXPECT_FALSE(overlay->activeSelf()) << "switched off once clear";
  // Another second shows that neither event is raised again and no new fade begins.
  Frames(60);
  EXPECT_EQ(in, 1);
  EXPECT_EQ(out, 1);
}

TEST_F(HudEffectsTest, ThePulseSwingsBetweenNineAndElevenTenthsWhileActiveOnly) {
  GameObject* go = engine.CreateGameObject("Pulse");
  go->AddComponent<ScaleInOut>();
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.9f);
  Frames(15);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.1f);
  Frames(15);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.9f);
  // Eight frames stop the pulse in mid swing, so the frozen scale differs from the 0.9 it restarts
  // at.
  Frames(8);
  go->SetActive(false);
  const float stopped = go->transform().localScale().x;
  Frames(20);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, stopped) << "the pulse stops with its object";
  go->SetActive(true);
  // No frame has run since SetActive, so switching the object on resets the scale by itself.
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.9f) << "and starts over";
  Frames(15);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.1f);
}

TEST_F(HudEffectsTest, TheBackKeyQuitsAtOnceAfterTheFlush) {
  engine.CreateGameObject("Quit")->AddComponent<QuitOnEscapeOrBack>();
  int flushes = 0;
  Application::onQuitting = [&] { ++flushes; };
  Frames(2);
  EXPECT_FALSE(Application::quitRequested());
  engine.input().Press(Key::kEscape);
  Frames(1);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(flushes, 1);
  // The static callback holds a reference to the local counter and must not outlive it.
  Application::onQuitting = nullptr;
}

TEST_F(HudEffectsTest, TheCornerMapKeepsItsSizeInCanvasUnits) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1280, 720}, Case{2400, 1080}}) {
    Screen::SetSize(c.width, c.height);
    GameObject* canvasObject = engine.CreateGameObject("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    GameObject* go = engine.CreateGameObject("MiniMap", &canvasObject->transform());
    MiniMap* map = go->AddComponent<MiniMap>();
    MiniMapFrame* frame = go->AddComponent<MiniMapFrame>();
    frame->canvas = Ref<Canvas>(canvas);
    Frames(1);
    // The expected sizes come from the canvas's own scale: at a factor of 2 the map would be 300
    // pixels wide with a margin of 32.
    const float scale = canvas->scaleFactor();
    EXPECT_FLOAT_EQ(map->screenSize, 150.0f * scale) << c.width;
    EXPECT_FLOAT_EQ(map->margin, 16.0f * scale) << c.width;
    // The map is a child of the canvas and goes with it, so the next size starts with a new pair.
    engine.Destroy(canvasObject);
    Frames(1);
  }
}

}  // namespace
}  // namespace wk
