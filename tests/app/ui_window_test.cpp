// The screen UI drawn by the UiPainter into a real window over the 3D world, read back as pixels.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "demo_scene.h"
#include "desktop/screenshot.h"
#include "game_session.h"
#include "menus/battle_button.h"
#include "menus/star_group.h"
#include "platform/render/visibility_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_painter.h"
#include "support/progression_fixture.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace wk {
namespace {

using desktop::Picture;

// Tests build a scene or boot a game session, run it through Render, and probe the returned
// Picture with At and Near where an element's rectangle says it should be. Rectangles and probes
// share one coordinate system, with y counted up from the bottom of the screen. The tests that
// boot a session reset the progression state first, so that points or stars left by another test
// do not show. Each test unhooks its painter from the shared renderer at the end.
struct Rgb {
  int r, g, b;
  double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// `y` in screen pixels from the bottom, as the UI places things.
Rgb At(const Picture& p, float x, float y) {
  // Picture rows run from the top down, so y is flipped: in a picture 720 rows high, y = 640 reads
  // row 79. Fractions are cut off, and nothing checks the range, so the point must lie inside the
  // picture. Pixels are four bytes; the fourth is dropped.
  const int px = static_cast<int>(x), row = p.height - 1 - static_cast<int>(y);
  const uint8_t* c = &p.rgba[(static_cast<size_t>(row) * p.width + px) * 4];
  return {c[0], c[1], c[2]};
}

// The tolerance holds for each channel separately, in steps of 0 to 255, and alpha is not
// compared. A red of 0.9 becomes 229, so a tolerance of 3 accepts 226 to 232.
bool Near(Rgb a, Color c, int tolerance) {
  return std::abs(a.r - static_cast<int>(c.r * 255)) <= tolerance && std::abs(a.g - static_cast<int>(c.g * 255)) <= tolerance &&
         std::abs(a.b - static_cast<int>(c.b * 255)) <= tolerance;
}

// Writes the picture's window frame where WILDKIN_KEEP_UI_SCREENSHOT names a folder, to look at.
void Keep(const char* name) {
  // An unset or empty variable means no picture is written. Only a path is passed on, so call this
  // right after Render, while the window still holds that frame.
  const char* dir = std::getenv("WILDKIN_KEEP_UI_SCREENSHOT");
  if (dir && *dir) desktop::WriteWindowPng((std::filesystem::path(dir) / name).string());
}

// The window and renderer outlive each test, so a UI hook stays set until someone changes it. A
// painter on a test's stack must not be drawn with after the test has ended.
class UiWindowTest : public test::WindowTest {
 protected:
  // Steps the engine by a fixed 1/60 s per frame, so 30 frames are half a second of game time
  // however long they take. It needs at least one frame to have something to read, and leaves `ui`
  // hooked when it returns.
  Picture Render(Engine& engine, UiPainter& ui, int frames) {
    renderer->SetUiHook(&ui);
    for (int i = 0; i < frames; ++i) {
      window->PollEvents(engine);
      engine.Frame(1.0 / 60.0);
      renderer->Draw(engine);
      // The last frame is not swapped, because the back buffer's content is undefined after a
      // swap. With three frames, the first two are swapped and the third is read back.
      if (i + 1 < frames) window->SwapBuffers();
    }
    return desktop::ReadFramebuffer(renderer->width(), renderer->height());
  }
  // With both anchors and the pivot at the bottom-left corner, the anchored position is the
  // rectangle's corner and the size delta its full size, so `r` can be used unchanged for probing
  // pixels.
  static GameObject* Place(Engine& engine, const char* name, Transform& parent, Rect r) {
    GameObject* go = engine.CreateGameObject(name, &parent);
    RectTransform& rt = RectTransform::Of(*go);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.set_pivot({0, 0});
    rt.set_anchoredPosition(r.min());
    rt.set_sizeDelta(r.size());
    return go;
  }
};

TEST_F(UiWindowTest, ImagesTextAndAClockWipeShowOverTheSky) {
  Engine engine;
  VisibilitySystem::Install(engine);
  test::DemoScene::Build(engine);
  Transform& canvas = engine.CreateGameObject("Canvas")->AddComponent<Canvas>()->transform();
  const Color magenta(0.9f, 0.1f, 0.7f);
  const Rect swatch(60, 600, 160, 80), label(260, 600, 420, 80), wipe(720, 590, 100, 100);
  Place(engine, "swatch", canvas, swatch)->AddComponent<Image>()->set_color(magenta);
  Text* text = Place(engine, "label", canvas, label)->AddComponent<Text>();
  text->set_text("你好，荒野");
  text->set_fontSize(56);
  text->set_color(Color(0.05f, 0.05f, 0.08f));
  text->set_alignment(TextAnchor::kMiddleLeft);
  Image* clock = Place(engine, "wipe", canvas, wipe)->AddComponent<Image>();
  clock->set_color(Color(1.0f, 0.85f, 0.1f));
  clock->set_type(ImageType::kFilled);
  clock->set_fillMethod(FillMethod::kRadial360);
  clock->fillOrigin = 2;  // from the top, clockwise: the top-left quarter is still open
  clock->set_fillAmount(0.75f);

  UiPainter ui(engine);
  Picture pic = Render(engine, ui, 2);
  Keep("ui_over_sky.png");
  // The rectangles above are fixed pixel positions, so the probes below mean something only at the
  // expected width.
  ASSERT_EQ(pic.width, 1280);

  EXPECT_TRUE(Near(At(pic, swatch.center().x, swatch.center().y), magenta, 3)) << "the image's colour at its centre";
  EXPECT_TRUE(Near(At(pic, swatch.x - 20, swatch.center().y), test::DemoScene::kSky, 3)) << "sky beside it";

  // The text colour has a luminance of about 14, well under the limit of 60. Values from 60 to
  // 130, such as blended glyph edges, count as neither dark nor bright.
  long dark = 0, bright = 0;
  for (float y = label.y; y < label.yMax(); ++y) {
    for (float x = label.x; x < label.xMax(); ++x) {
      const double l = At(pic, x, y).luminance();
      dark += l < 60 ? 1 : 0;
      bright += l > 130 ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 800) << "glyph strokes";
  EXPECT_GT(bright, 10000) << "sky between and around them";

  // Each probe sits 25 pixels from the centre both ways, in the middle of a 50-pixel quarter and
  // so well away from the wipe's edges.
  const Vector2 c = wipe.center();
  EXPECT_TRUE(Near(At(pic, c.x + 25, c.y + 25), clock->color(), 3)) << "top right: filled";
  EXPECT_TRUE(Near(At(pic, c.x + 25, c.y - 25), clock->color(), 3)) << "bottom right: filled";
  EXPECT_TRUE(Near(At(pic, c.x - 25, c.y - 25), clock->color(), 3)) << "bottom left: filled";
  EXPECT_TRUE(Near(At(pic, c.x - 25, c.y + 25), test::DemoScene::kSky, 3)) << "top left: still open";
  renderer->SetUiHook(nullptr);
}

// The game as ./run shows it: the menu over the world, then the HUD once play is pressed.
TEST_F(UiWindowTest, TheGamesMenuGivesWayToTheHudWhenPlayIsPressed) {
  test::ResetProgressionRunTimeState();
  test::ScopedTempDir dir;
  app::Options options;
  options.dataDir = dir.path().string();
  {
    // The inner scope destroys the session before the progression state is reset and before the
    // data folder's guard goes.
    app::GameSession session(options);
    session.Boot();
    UiPainter ui(session.engine());
    Picture menu = Render(session.engine(), ui, 3);
    Keep("game_menu.png");
    // Offline play takes two presses: the offline page, then its start button.
    auto click = [&](const char* name, const Picture& picture) {
      GameObject* button = session.engine().Find(name);
      EXPECT_NE(button, nullptr) << name;
      if (!button) return;
      Image* image = button->GetComponent<Image>();
      const Rect r = image->ScreenRect();
      // `picture` must show the page that is up now. The probe is near the left edge, clear of a
      // caption in the middle.
      EXPECT_TRUE(Near(At(picture, r.x + 10, r.center().y), image->DrawColor(), 16)) << name << " is drawn";
      EventSystem& events = EventSystem::Of(session.engine());
      // The press is given by position through the event system, without calling the button
      // directly.
      events.PointerDown(EventSystem::kMousePointerId, r.center());
      events.PointerUp(EventSystem::kMousePointerId, r.center());
    };
    click("OfflineButton", menu);
    Picture offlinePage = Render(session.engine(), ui, 3);
    click("StartOfflineButton", offlinePage);
    Picture hud = Render(session.engine(), ui, 30);
    Keep("game_hud.png");
    EXPECT_FALSE(session.engine().Find("StartOfflineButton")) << "the menu is gone";
    GameObject* health = session.engine().Find("HealthBar");
    ASSERT_NE(health, nullptr);
    const Rect bar = health->GetComponent<Image>()->ScreenRect();
    EXPECT_TRUE(Near(At(hud, bar.x + 4, bar.center().y), Color::FromBytes(214, 64, 58), 12)) << "the health bar";
    session.Shutdown();
  }
  renderer->SetUiHook(nullptr);
  test::ResetProgressionRunTimeState();
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// The menu's main page and its spell shop as a player sees them.
TEST_F(UiWindowTest, TheMainPageAndTheSpellShopShowTheirTexts) {
  test::ResetProgressionRunTimeState();
  test::ScopedTempDir dir;
  app::Options options;
  options.dataDir = dir.path().string();
  app::GameSession session(options);
  session.Boot();
  UiPainter ui(session.engine());
  Render(session.engine(), ui, 3);
  Keep("menu_main_page.png");
  GameObject* magicTab = session.engine().Find("MagicTab");
  ASSERT_NE(magicTab, nullptr);
  magicTab->GetComponent<Toggle>()->SetIsOn(true);
  Picture shop = Render(session.engine(), ui, 3);
  Keep("menu_spell_shop.png");
  // The fireball's offer is on the page with its price.
  bool sawPrice = false;
  // This proves only that a text object holds the price; the pixel count below covers the drawing.
  for (Text* t : session.engine().FindObjectsOfType<Text>()) sawPrice = sawPrice || t->text() == "300AP";
  EXPECT_TRUE(sawPrice) << "the shop lists the fireball at 300 points";
  long bright = 0;
  // Every fourth pixel both ways gives 270 by 130, or 35,100 samples, of which more than 200 must
  // be bright.
  for (float y = 100; y < 620; y += 4) {
    for (float x = 100; x < 1180; x += 4) bright += At(shop, x, y).luminance() > 200 ? 1 : 0;
  }
  EXPECT_GT(bright, 200) << "texts drawn on the dark page";
  renderer->SetUiHook(nullptr);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// The battles page: twelve level buttons with their numbers and stars; a won level's stars are gold.
TEST_F(UiWindowTest, TheBattlesPageShowsTheLevelsWithTheirStars) {
  test::ResetProgressionRunTimeState();
  test::ScopedTempDir dir;
  app::Options options;
  options.dataDir = dir.path().string();
  app::GameSession session(options);
  session.Boot();
  // The stars are set before the battles page is opened and drawn.
  BattleButton::SetStars(1, 3);
  UiPainter ui(session.engine());
  Render(session.engine(), ui, 3);
  GameObject* battles = session.engine().Find("BattlesButton");
  ASSERT_NE(battles, nullptr);
  battles->GetComponent<Button>()->Press();
  Picture page = Render(session.engine(), ui, 3);
  Keep("menu_battles_page.png");
  std::vector<BattleButton*> levels = session.engine().FindObjectsOfType<BattleButton>();
  ASSERT_EQ(levels.size(), 12u);
  for (BattleButton* level : levels) {
    const Image& face = *level->gameObject().GetComponentInChildren<Button>()->GetComponent<Image>();
    const Rect r = face.ScreenRect();
    EXPECT_TRUE(Near(At(page, r.x + 6, r.center().y), face.DrawColor(), 16)) << "level " << level->levelNumber;
    const Rect star = level->stars[0]->filledStar->ScreenRect();
    const bool gold = Near(At(page, star.center().x, star.center().y), Color::FromBytes(250, 210, 60), 30);
    // The comparison works both ways: level 1 must show gold at its first star, and the other
    // eleven must not.
    EXPECT_EQ(gold, level->levelNumber == 1) << "level " << level->levelNumber;
  }
  renderer->SetUiHook(nullptr);
  session.Shutdown();
  test::ResetProgressionRunTimeState();
}

}  // namespace
}  // namespace wk
