// The game's screens at each window size it supports (wide, full HD, a phone held upright, a
// small window): every text fits its box, broken into lines as drawn, and is large enough to
// read; every control is wholly on screen and clear of the others and of the level panel. The
// main page and every tab, the HUD in play, the popups over them, the game-over page. Texts are
// measured with the game's own font, headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/font_atlas.h"
#include "desktop/font_locator.h"
#include "desktop/text_layout.h"
#include "desktop_controls.h"
#include "game_session.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/ui_controller.h"
#include "menus/main_page_ui.h"
#include "menus/menu_ui.h"
#include "persistence/controller.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_painter.h"
#include "support/progression_fixture.h"
#include "support/temp_dir.h"

namespace wk {
namespace {

// Lays every text out with the real font and keeps what it found; draws nothing.
class MeasuringPainter : public Painter2D {
 public:
  struct Laid {
    std::string text;
    Rect box;
    float pixelSize;
    Vector2 size;
  };
  MeasuringPainter(desktop::FontAtlas& font, Vector2 screen) : font_(font), screen_(screen) {}
  std::vector<Laid> texts;

  Vector2 screenSize() const override { return screen_; }
  void FillRect(const Rect&, Color) override {}
  void FillQuad(const Vector2[4], Color) override {}
  void DrawTexture(const Rect&, const Texture&, Color, const Rect&) override {}
  void DrawText(std::string_view utf8, const Rect& box, float px, Color, TextAlign align, const TextFlow& flow) override {
    texts.push_back({std::string(utf8), box, px, desktop::LayoutText(font_, utf8, box, px, align, flow).size});
  }
  Vector2 MeasureText(std::string_view utf8, float px, const TextFlow& flow) override {
    return desktop::LayoutText(font_, utf8, {}, px, TextAlign::kUpperLeft, flow).size;
  }
  void PushClip(const Rect&) override {}
  void PopClip() override {}

 private:
  desktop::FontAtlas& font_;
  Vector2 screen_;
};

struct WindowSize {
  int width, height;
  float smallestPixels;  // no text is drawn smaller
};

class UiTextFitTest : public ::testing::Test {
 protected:
  static constexpr WindowSize kSizes[] = {{1280, 720, 12}, {1920, 1080, 16}, {720, 1280, 12}, {640, 360, 8}};

  void SetUp() override {
    std::string error;
    const std::string path = desktop::FindCjkFont(&error);
    if (path.empty()) GTEST_SKIP() << error;
    font = desktop::FontAtlas::Open(path, &error);
    ASSERT_NE(font, nullptr) << error;
    test::ResetProgressionRunTimeState();
    app::Options o;
    o.headless = true;
    o.dataDir = dir.path().string();
    session = std::make_unique<app::GameSession>(o);
    session->Boot();
    Run(1.0);
    Controller::UpdateCurrency(1234567);  // long numbers in every points text
  }
  void TearDown() override {
    session.reset();
    Screen::ResetSize();
    test::ResetProgressionRunTimeState();
  }
  void Run(double seconds) { session->RunHeadless(seconds); }
  Engine& engine() { return session->engine(); }
  void Press(const char* name) {
    GameObject* go = engine().Find(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<Button>()->Press();
    Run(0.1);
  }
  void Tab(const char* name) {
    GameObject* go = engine().Find(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<Toggle>()->SetIsOn(true);
    Run(0.1);
  }
  // What a screen shows at every size: each text inside its box and large enough.
  void ExpectTextsFit(const std::string& screenName) {
    UiPainter ui(engine());
    for (const WindowSize& w : kSizes) {
      Screen::SetSize(w.width, w.height);
      engine().Frame(0.0);  // upright layouts take their places
      MeasuringPainter painter(*font, {static_cast<float>(w.width), static_cast<float>(w.height)});
      ui.DrawUi(painter);
      const std::string at = screenName + " at " + std::to_string(w.width) + "x" + std::to_string(w.height);
      EXPECT_FALSE(painter.texts.empty()) << at;
      for (const MeasuringPainter::Laid& t : painter.texts) {
        EXPECT_LE(t.size.x, t.box.width + 1.0f) << at << ": \"" << t.text << "\" is wider than its box";
        EXPECT_LE(t.size.y, t.box.height + 1.0f) << at << ": \"" << t.text << "\" is taller than its box";
        EXPECT_GE(t.pixelSize, w.smallestPixels) << at << ": \"" << t.text << "\" is too small to read";
      }
      ExpectControlsClear(at, {static_cast<float>(w.width), static_cast<float>(w.height)});
    }
    Screen::ResetSize();
    engine().Frame(0.0);
  }

  // The controls that take presses now (and the level panel, which none may cover): on screen,
  // and none over another.
  void ExpectControlsClear(const std::string& at, Vector2 screen) {
    struct Shown {
      std::string name;
      Rect rect;
      const GameObject* object;
    };
    std::vector<Shown> shown;
    for (Selectable* s : engine().FindObjectsOfType<Selectable>()) {
      if (!s->IsInteractable()) continue;
      shown.push_back({s->gameObject().name(), ScreenRectOf(s->gameObject(), screen), &s->gameObject()});
    }
    if (GameObject* panel = engine().Find("LevelPanel"); panel && panel->activeInHierarchy()) {
      shown.push_back({"LevelPanel", ScreenRectOf(*panel, screen), panel});
    }
    const Rect whole{0.0f, 0.0f, screen.x, screen.y};
    for (size_t i = 0; i < shown.size(); ++i) {
      const Rect& r = shown[i].rect;
      EXPECT_TRUE(r.x >= whole.x - 1.0f && r.y >= whole.y - 1.0f && r.xMax() <= whole.xMax() + 1.0f &&
                  r.yMax() <= whole.yMax() + 1.0f)
          << at << ": " << shown[i].name << " runs off the screen";
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Rect& o = shown[j].rect;
        const bool nested = shown[i].object->transform().IsChildOf(shown[j].object->transform()) ||
                            shown[j].object->transform().IsChildOf(shown[i].object->transform());
        const bool overlap = r.x < o.xMax() - 1.0f && o.x < r.xMax() - 1.0f && r.y < o.yMax() - 1.0f && o.y < r.yMax() - 1.0f;
        EXPECT_FALSE(overlap && !nested) << at << ": " << shown[i].name << " and " << shown[j].name << " overlap";
      }
    }
  }

  std::unique_ptr<desktop::FontAtlas> font;
  test::ScopedTempDir dir;
  std::unique_ptr<app::GameSession> session;
};

TEST_F(UiTextFitTest, TheMenuPagesAndTheirPopups) {
  ExpectTextsFit("the main page");
  for (const char* tab : {"PointsTab", "MagicTab", "UpgradesTab", "SettingsTab", "MoreGamesTab"}) {
    Tab(tab);
    ExpectTextsFit(tab);
  }
  Tab("MainTab");
  Press("DoublePointsButton");
  ExpectTextsFit("the double-points question");
  Press("NoButton");
  Press("OfflineButton");
  ExpectTextsFit("the offline page");
}

TEST_F(UiTextFitTest, TheHudInPlayItsPopupsAndTheGameOverPage) {
  Press("OfflineButton");
  Press("StartOfflineButton");
  Run(2.0);
  GameController* gc = engine().FindObjectOfType<GameController>();
  ASSERT_NE(gc, nullptr);
  GameUI& hud = *gc->run->hud->gameUI;
  // Every button at once (drop shares pick-up's place: one shows at a time).
  for (Ref<Button>* b : {&hud.eatButton, &hud.drinkButton, &hud.pickUpButton, &hud.callButton, &hud.flyButton}) {
    (*b)->gameObject().SetActive(true);
  }
  for (int i = 0; i < kMagicTypeCount; ++i) (*hud.SpellButton(static_cast<MagicType>(i)))->gameObject().SetActive(true);
  gc->ShowMessage("你的 " + Controller::mainCharacter + " 越来越饿了！", 10.0f);
  ExpectTextsFit("the HUD");
  auto f1 = [&] {
    engine().input().Press(Key::kF1);
    Run(1.0 / 60.0);
    engine().input().Release(Key::kF1);
    Run(1.0 / 60.0);
  };
  f1();
  ASSERT_TRUE(session->controls()->help().shown());
  ExpectTextsFit("the key help over the HUD");
  f1();
  gc->run->hud->ShowTwoButtonPopup("你想看一段广告，让接下来十分钟里得到的冒险点加倍吗？看完广告后立即生效。", nullptr,
                                       nullptr);
  ExpectTextsFit("a question over the HUD");
  gc->run->hud->ShowGameOverItems();
  Run(0.1);
  ExpectTextsFit("the game-over page");
}

}  // namespace
}  // namespace wk
