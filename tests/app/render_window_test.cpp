// The desktop renderer drawing a small scene into a real window, read back as pixels.
#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "demo_scene.h"
#include "desktop/screenshot.h"
#include "desktop/windowed_loop.h"
#include "platform/render/quality_settings.h"
#include "platform/render/visibility_system.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace wk {
namespace {

using desktop::Picture;

struct Rgb {
  int r, g, b;
};

// Rows in a Picture run from the top, four bytes to a pixel, and alpha is dropped here. Engine
// rectangles count y from the bottom, so callers holding such a y pass height - 1 - y. Nothing is
// checked, so x and y must lie inside the picture.
Rgb At(const Picture& p, int x, int yFromTop) {
  const uint8_t* px = &p.rgba[(static_cast<size_t>(yFromTop) * p.width + x) * 4];
  return {px[0], px[1], px[2]};
}

// The colour's floats are scaled to 0 to 255 and truncated, so 0.05 becomes 12. Each channel has
// to be within the tolerance by itself; an error in one is not averaged away by the others.
bool Near(Rgb a, Color c, int tolerance) {
  return std::abs(a.r - static_cast<int>(c.r * 255)) <= tolerance && std::abs(a.g - static_cast<int>(c.g * 255)) <= tolerance &&
         std::abs(a.b - static_cast<int>(c.b * 255)) <= tolerance;
}

// Share of the pixels in rows [top, bottom) (counted from the top) that pass `test`.
template <typename F>
double Share(const Picture& p, int top, int bottom, F test) {
  long hits = 0, all = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < p.width; ++x, ++all) hits += test(At(p, x, y)) ? 1 : 0;
  }
  // An empty row range gives 0 instead of a division by zero.
  return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

double MeanLuminance(const Picture& p, int top, int bottom) {
  double sum = 0;
  long n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < p.width; ++x, ++n) {
      Rgb c = At(p, x, y);
      // The weights add up to 1, so the result stays on the 0 to 255 scale of the channels.
      sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    }
  }
  return n ? sum / static_cast<double>(n) : 0.0;
}

// Takes the mean over the whole picture first, then averages the squared distance from it using
// the same channel weights. A picture of one flat colour comes out at practically 0, which is how
// a test tells a drawn scene from a cleared window.
double LuminanceVariance(const Picture& p) {
  const double mean = MeanLuminance(p, 0, p.height);
  double sum = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      Rgb c = At(p, x, y);
      double d = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b - mean;
      sum += d * d;
    }
  }
  return sum / (static_cast<double>(p.width) * p.height);
}

// GoogleTest builds a new fixture object for each test, so the engine and scene start fresh every
// time, while the window and renderer come from the base class. Whatever a test changes outside
// its own engine has to be put back.
class RenderWindowTest : public test::WindowTest {
 protected:
  Engine engine;
  test::DemoScene scene;

  void SetUp() override {
    WindowTest::SetUp();
    // A skip or a fatal failure returns only from the function it happens in, so after the base
    // SetUp this one has to look for itself and stop before building a scene.
    if (IsSkipped() || HasFatalFailure()) return;
    VisibilitySystem::Install(engine);
    scene = test::DemoScene::Build(engine);
  }
  void TearDown() override {
    // These settings are static and would carry over into the next test, so they are reset even
    // for tests that never touched them.
    QualitySettings::SetShadowDistance(50.0f);
    QualitySettings::SetMasterTextureLimit(0);
    WindowTest::TearDown();
  }
  // Engine objects die with the engine; the shared renderer must not keep drawing them.
  ~RenderWindowTest() override = default;
  // Each round follows the order of a real frame: window events first, then the engine's step,
  // then the drawing of its result. At least one frame is needed for the picture to show anything
  // of the present scene.
  Picture Render(int frames) {
    for (int i = 0; i < frames; ++i) {
      window->PollEvents(engine);
      engine.Frame(1.0 / 30.0);
      renderer->Draw(engine);
      // The last frame is left unswapped because OpenGL leaves the back buffer undefined after a
      // swap, and the pixels are read right afterwards. Render(5) thus draws five times and swaps
      // four times.
      if (i + 1 < frames) window->SwapBuffers();
    }
    return desktop::ReadFramebuffer(renderer->width(), renderer->height());
  }
};

TEST_F(RenderWindowTest, DrawsSkyAboveTerrainWithTheObjectsBarAndMinimap) {
  Picture pic = Render(5);
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);
  // Sky across the top (the minimap sits in the top-right corner: look left of it).
  long sky = 0;
  for (int x = 0; x < 900; ++x) sky += Near(At(pic, x, 4), test::DemoScene::kSky, 3) ? 1 : 0;
  // Up to 49 of the 900 samples may miss the sky colour without failing the test.
  EXPECT_GT(sky, 850) << "top row is sky";
  const double green = Share(pic, 360, 720, [](Rgb c) { return c.g > c.r + 10 && c.g > c.b + 10; });
  EXPECT_GT(green, 0.3) << "grass covers much of the lower half";
  const double water = Share(pic, 0, 720, [](Rgb c) { return c.b > c.g + 20 && c.b > c.r + 40 && c.b < 200; });
  // The shares are of 1280 * 720 = 921600 pixels, so the pond needs more than 4608 of them and the
  // cube further down more than about 460.
  EXPECT_GT(water, 0.005) << "the pond";
  EXPECT_GT(LuminanceVariance(pic), 200.0) << "a picture, not a flat colour";
  const double red = Share(pic, 0, 720, [](Rgb c) { return c.r > 120 && c.g < 70 && c.b < 70; });
  EXPECT_GT(red, 0.0005) << "the red cube";
  EXPECT_GT(renderer->stats().meshesDrawn, 5);
  EXPECT_GT(renderer->stats().particles, 0);

  // The bar and the marker are where the engine's data says, in bottom-left screen pixels.
  BarPlacement bar = scene.bar->Place(*scene.camera, pic.width, pic.height);
  ASSERT_TRUE(bar.onScreen);
  const int barX = static_cast<int>(bar.fill.x + bar.fill.width * 0.5f);
  // The rectangle counts from the bottom and At from the top, so the bottom pixel row, y = 0,
  // becomes row 719.
  const int barY = pic.height - 1 - static_cast<int>(bar.fill.y + bar.fill.height * 0.5f);
  EXPECT_TRUE(Near(At(pic, barX, barY), Color(1, 0, 1), 8)) << "bar fill is magenta";
  // The background spans the whole bar, so 85% of its width lies well past a fill that ends at
  // half. The tolerance of 60 makes the check stricter here, as even a rough magenta would fail
  // it.
  const int emptyX = static_cast<int>(bar.background.x + bar.background.width * 0.85f);
  EXPECT_FALSE(Near(At(pic, emptyX, barY), Color(1, 0, 1), 60)) << "half filled: the right end is not";
  auto placed = scene.map->PlaceMarkers(engine, pic.width, pic.height);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_TRUE(Near(At(pic, static_cast<int>(placed[0].position.x), pic.height - 1 - static_cast<int>(placed[0].position.y)),
                   Color(0, 1, 1), 8))
      << "cyan marker on the minimap";

  test::ScopedTempDir tmp;
  std::string path = (tmp.path() / "render.png").string();
  ASSERT_TRUE(desktop::WriteWindowPng(path));
  std::ifstream f(path, std::ios::binary);
  char sig[8] = {};
  f.read(sig, 8);
  // A PNG file starts with the byte 0x89 and then the letters PNG, so the comparison skips the
  // first byte.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  // The temporary folder does not outlast the test, so this variable names a place to keep a copy
  // for looking at. Unset or empty means no copy, and an existing file there is replaced.
  if (const char* keep = std::getenv("WILDKIN_KEEP_SCREENSHOT"); keep && *keep) {
    std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::remove(path);
}

TEST_F(RenderWindowTest, ShadowsFollowTheQualitysShadowDistance) {
  QualitySettings::SetShadowDistance(50.0f);
  Picture high = Render(2);
  // The count is saved now because the next Render replaces the renderer's statistics.
  const int castersHigh = renderer->stats().shadowCasters;
  QualitySettings::SetShadowDistance(0.0f);
  Picture low = Render(1);
  EXPECT_GT(castersHigh, 0);
  EXPECT_EQ(renderer->stats().shadowCasters, 0) << "low quality draws no shadow map";
  long darker = 0;
  for (int y = 0; y < high.height; ++y) {
    for (int x = 0; x < high.width; ++x) {
      Rgb h = At(high, x, y), l = At(low, x, y);
      // Compares the sums of the three channels and counts a pixel only when the shadowed picture
      // is more than 60 lower, about 20 per channel. With 361 in the unshadowed picture 300 counts
      // and 301 does not, so slight differences between the frames drop out.
      darker += (h.r + h.g + h.b) + 60 < (l.r + l.g + l.b) ? 1 : 0;
    }
  }
  EXPECT_GT(darker, 1000) << "shadows darken the ground behind the objects";
  scene.sun->shadows = LightShadows::kNone;
  // The distance goes back to 50, which gave casters above, so a count of 0 can come only from the
  // light's own setting.
  QualitySettings::SetShadowDistance(50.0f);
  Render(1);
  EXPECT_EQ(renderer->stats().shadowCasters, 0) << "a sun without shadows casts none";
}

TEST_F(RenderWindowTest, WithoutAMainCameraTheWorldIsNotDrawn) {
  scene.camera->set_enabled(false);
  Picture pic = Render(2);
  EXPECT_EQ(renderer->stats().meshesDrawn, 0);
  // Without a world the window has to be nearly black: a mean below 5 on a scale to 255.
  EXPECT_LT(MeanLuminance(pic, 0, 720), 5.0);
}

TEST_F(RenderWindowTest, OnlyVisibleRenderersAreDrawn) {
  Render(1);
  // This is the count from the scene's own camera position, not the number of objects that exist.
  // A renderer that ignored visibility would draw just as many after the camera turns away, so a
  // strictly smaller count is enough.
  const int all = renderer->stats().meshesDrawn;
  scene.camera->transform().SetPosition({0, 60, -200});
  scene.camera->transform().SetEulerAngles({-30, 180, 0});  // looking up and away from everything
  Render(1);
  EXPECT_LT(renderer->stats().meshesDrawn, all);
}

// Fills the box before drawing the text, since later drawing covers earlier; the other way round
// the letters would vanish. The near-black fill gives the test a known background whatever the
// world behind it looks like.
class TextOverlay : public UiDrawHook {
 public:
  std::string text;
  Rect box{40, 40, 400, 80};
  void DrawUi(Painter2D& p) override {
    p.FillRect(box, Color(0.05f, 0.05f, 0.05f, 1.0f));
    p.DrawText(text, box, 48.0f, Color::white(), TextAlign::kMiddleCenter);
  }
};

// A menu over the whole window: the world under it is not drawn; once it goes, the world is.
class Backdrop : public UiDrawHook {
 public:
  bool shown = true;
  void DrawUi(Painter2D& p) override {
    if (shown) p.FillRect({0, 0, p.screenSize().x, p.screenSize().y}, Color(0.1f, 0.1f, 0.1f, 1.0f));
  }
  // Has to agree with DrawUi: answering true without filling the window would leave the world
  // undrawn with nothing in its place.
  bool CoversScreen(Vector2) override { return shown; }
};

TEST_F(RenderWindowTest, UnderAScreenFillingMenuTheWorldIsNotDrawn) {
  Backdrop menu;
  renderer->SetUiHook(&menu);
  Render(1);
  EXPECT_EQ(renderer->stats().meshesDrawn, 0);
  menu.shown = false;
  Render(1);
  EXPECT_GT(renderer->stats().meshesDrawn, 0);
  // The menu is a local variable and the renderer holds only a pointer to it, so the hook is taken
  // out before the menu is destroyed.
  renderer->SetUiHook(nullptr);
}

TEST_F(RenderWindowTest, TheUiHookDrawsChineseTextOverTheWorld) {
  TextOverlay ui;
  ui.text = "分数：0";
  renderer->SetUiHook(&ui);
  Picture pic = Render(1);
  long white = 0, dark = 0;
  for (int y = 40; y < 120; ++y) {
    for (int x = 40; x < 440; ++x) {
      // The loops use the overlay's own coordinates, from the bottom left, and turn y over for At.
      // They cover exactly its box, 400 by 80 or 32000 pixels; the fill of 0.05 comes to about 12
      // per channel, well under the limit of 30.
      Rgb c = At(pic, x, pic.height - 1 - y);
      white += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
      dark += (c.r < 30 && c.g < 30 && c.b < 30) ? 1 : 0;
    }
  }
  EXPECT_GT(white, 300) << "glyph strokes";
  EXPECT_GT(dark, 10000) << "the box behind them";
}

// Keeps every notification in order rather than just the latest state, so a repeated pause or
// resume would show up as an extra entry.
class PauseLog : public Behaviour {
 public:
  std::vector<bool> pauses;

 protected:
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST_F(RenderWindowTest, LosingFocusOrMinimisingPausesTheGameOnce) {
  auto* log = engine.CreateGameObject("log")->AddComponent<PauseLog>();
  auto send = [&](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.windowID = SDL_GetWindowID(window->handle());
    // SDL copies the event into its queue, so the local variable may go out of scope at once.
    SDL_PushEvent(&e);
  };
  // The key is pressed directly on the engine's input, but the mouse button goes through SDL's
  // queue, because the window has to see it go down before it can cancel it later.
  engine.input().Press(Key::kW);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10;
  press.button.y = 10;
  press.button.windowID = SDL_GetWindowID(window->handle());
  SDL_PushEvent(&press);
  // This poll uses up the press by itself, so the next one can return nothing but the cancel.
  EXPECT_EQ(window->PollEvents(engine).pointers.size(), 1u);
  send(SDL_WINDOWEVENT_FOCUS_LOST);
  desktop::FrameInput away = window->PollEvents(engine);
  EXPECT_FALSE(engine.input().GetKey(Key::kW)) << "held keys are released while away";
  ASSERT_EQ(away.pointers.size(), 1u);
  EXPECT_EQ(away.pointers[0].phase, PointerPhase::kCancel) << "the held button is cancelled";
  EXPECT_EQ(away.pointers[0].id, PointerEvent::kMouseLeft);
  // There are now two reasons to be away, lost focus and being minimised. Regaining focus removes
  // only one, so the game must stay paused until the window is restored too.
  send(SDL_WINDOWEVENT_MINIMIZED);
  window->PollEvents(engine);
  send(SDL_WINDOWEVENT_FOCUS_GAINED);
  window->PollEvents(engine);
  EXPECT_TRUE(window->paused()) << "still minimised";
  send(SDL_WINDOWEVENT_RESTORED);
  window->PollEvents(engine);
  // Four window events lead to exactly one pause and one resume.
  EXPECT_EQ(log->pauses, (std::vector<bool>{true, false}));
}

// Fullscreen and back: the window returns to its own size (whether or not a window manager would
// restore it), and the screen the UI lays itself out on follows the window at once.
TEST_F(RenderWindowTest, FullscreenAndBackRestoresTheWindowAndTheUiFollowsIt) {
  SDL_Window* w = window->handle();
  // A window system may apply a new size some time after the request, so this polls up to 100
  // times with 5 ms between, at least half a second, until the drawable size matches. It gives up
  // silently, which is why callers check the size themselves.
  auto settle = [&](int width, int height) {
    for (int i = 0; i < 100 && (window->drawableWidth() != width || window->drawableHeight() != height); ++i) {
      window->PollEvents(engine);
      SDL_Delay(5);
    }
    // One more poll handles events still queued once the size matches, also when it matched from
    // the start and the loop never ran.
    window->PollEvents(engine);
  };
  // A size other than the usual 1280 by 720, so that returning to it cannot be mistaken for
  // falling back to the starting size.
  SDL_SetWindowSize(w, 800, 600);
  settle(800, 600);
  ASSERT_EQ(window->drawableWidth(), 800);
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(w), &desktop), 0);

  window->SetFullscreen(true);
  // Checked before any further poll: SetFullscreen itself has to update Screen, or the UI would
  // lay out one frame for the old size.
  EXPECT_EQ(Screen::width(), window->drawableWidth()) << "the same frame";
  settle(desktop.w, desktop.h);
  EXPECT_EQ(window->drawableWidth(), desktop.w);
  EXPECT_EQ(Screen::width(), window->drawableWidth());
  EXPECT_EQ(Screen::height(), window->drawableHeight());

  window->SetFullscreen(false);
  EXPECT_EQ(Screen::width(), window->drawableWidth()) << "the same frame";
  settle(800, 600);
  EXPECT_EQ(window->drawableWidth(), 800) << "back at its own size";
  EXPECT_EQ(window->drawableHeight(), 600);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);

  // Later tests expect 1280 by 720 pixels, so both the window and the renderer's own size are put
  // back.
  SDL_SetWindowSize(w, 1280, 720);
  settle(1280, 720);
  renderer->Resize(window->drawableWidth(), window->drawableHeight());
}

TEST_F(RenderWindowTest, KeysReachTheEnginesInputForOneFrame) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  e.key.windowID = SDL_GetWindowID(window->handle());
  SDL_PushEvent(&e);
  window->PollEvents(engine);
  EXPECT_TRUE(engine.input().GetKeyDown(Key::kSpace));
  engine.Frame(1.0 / 60.0);
  // The frame ends the "went down" state, but no key-up was sent, so the key still counts as held.
  EXPECT_FALSE(engine.input().GetKeyDown(Key::kSpace));
  EXPECT_TRUE(engine.input().GetKey(Key::kSpace)) << "held until released";
}

TEST_F(RenderWindowTest, TheWheelReachesTheEnginesInputForOneFrame) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.preciseY = 1.0f;
  e.wheel.windowID = SDL_GetWindowID(window->handle());
  SDL_PushEvent(&e);
  SDL_PushEvent(&e);
  window->PollEvents(engine);
  // Both events arrive in one poll and must add up, 1 + 1 = 2; keeping only the latest would give
  // 1.
  EXPECT_FLOAT_EQ(engine.input().mouseScrollDelta(), 2.0f) << "two notches before the frame";
  engine.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(engine.input().mouseScrollDelta(), 0.0f);
}

TEST_F(RenderWindowTest, TheWindowedLoopRunsItsFramesAndWritesTheLastOne) {
  test::ScopedTempDir tmp;
  const auto path = tmp.path() / "loop.png";
  desktop::WindowedRunOptions options;
  options.frames = 3;
  options.fixedStep = 1.0 / 60.0;
  options.screenshotPath = path.string();
  int inputs = 0;
  options.onInput = [&](const desktop::FrameInput&) { ++inputs; };
  std::string error;
  // Only the difference is compared, so the test does not depend on how many frames the engine has
  // already run.
  const uint64_t before = engine.time().frameCount;
  bool ok;
  {
    [[maybe_unused]] test::DriverStartup startup;  // a second window: the driver's per-window state is its own
    ok = desktop::RunWindowed(engine, options, &error);
  }
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(engine.time().frameCount - before, 3u);
  EXPECT_EQ(inputs, 3);
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  std::filesystem::remove(path);
  int frames = 0;
  options.frame = [&](double dt) {
    engine.Frame(dt);
    // The count is 1 after the first frame, so the loop goes on, and 2 after the second, so it
    // ends. options.frames is still 3, which shows that the return value stopped the run.
    return ++frames < 2;  // the game asks to stop during its second frame
  };
  options.screenshotPath.clear();
  {
    [[maybe_unused]] test::DriverStartup startup;
    ok = desktop::RunWindowed(engine, options, &error);
  }
  EXPECT_TRUE(ok) << error;
  EXPECT_EQ(frames, 2);
  // Removes the callback, whose count is already at 2 and would end the next run on its first
  // frame.
  options.frame = nullptr;
  options.screenshotPath = "/no/such/folder/shot.png";
  {
    [[maybe_unused]] test::DriverStartup startup;
    ok = desktop::RunWindowed(engine, options, &error);
  }
  // The frames themselves can run, but a picture that cannot be written makes the whole run fail,
  // with its path in the error.
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace wk
