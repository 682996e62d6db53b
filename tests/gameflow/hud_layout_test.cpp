// The HUD's layout on a laptop screen and on a wide phone, with every button it can show at once:
// all on screen, none over another or over the joystick, every label on screen, the faces round.
#include <vector>

#include "content/ui/hud_widgets.h"
#include "platform/render/screen.h"
#include "platform/render/texture_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/gameplay_fixture.h"

namespace wk {
namespace {

// Switches on the HUD's optional buttons and texts together, then compares their screen rectangles
// at two screen sizes. SetUp hides the menu and fills the HUD; RectOf turns a component into a
// rectangle for the current screen size, and Apart and OnScreen judge the results. The rectangles
// are worked out anew after each size change, so no frame has to run in between.
class HudLayoutTest : public test::GamePlayFixture {
 protected:
  ~HudLayoutTest() override { Screen::ResetSize(); }
  void SetUp() override {
    menu->SetActive(false);
    hud->gameObject().SetActive(true);
    // Everything at once: the spells, the contextual buttons, flying, the online texts.
    std::vector<Ref<Button>*> shown = {&hud->flyButton, &hud->callButton, &hud->eatButton, &hud->drinkButton,
                                       &hud->pickUpButton};
    for (int i = 0; i < kMagicTypeCount; ++i) shown.push_back(hud->SpellButton(static_cast<MagicType>(i)));
    for (Ref<Button>* b : shown) (*b)->gameObject().SetActive(true);
    for (Text* t : {hud->scoreText.get(), hud->timeText.get()}) t->gameObject().SetActive(true);
    hud->leaderboardText->set_text(
        "1. A 9 kills\n2. B 8 kills\n3. C 7 kills\n4. D 6 kills\n5. E 5 kills\n6. F 4 kills\n");
  }
  static Rect RectOf(const Component& c) { return ScreenRectOf(c.gameObject(), ScreenSize()); }
  // Two rectangles are apart as soon as one side separates them. Touching edges count as apart:
  // one ending at x = 100 and another starting at 100 pass.
  static bool Apart(const Rect& a, const Rect& b) {
    return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
  }
  // The screen's edges belong to it, so a rectangle from 0 to 1280 fits a screen 1280 wide.
  static bool OnScreen(const Rect& r) {
    const Vector2 s = ScreenSize();
    return r.xMin() >= 0.0f && r.yMin() >= 0.0f && r.xMax() <= s.x && r.yMax() <= s.y;
  }
};

TEST_F(HudLayoutTest, EveryControlFitsAndStandsApartAtBothScreenSizes) {
  // The shapes differ as well as the sizes, 16:9 and 20:9, so a layout that merely scales with the
  // height still has to cope with the extra width.
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
    Screen::SetSize(w, h);
    const std::string at = std::to_string(w) + "x" + std::to_string(h);
    std::vector<const Component*> controls;
    for (Button* b : hud->gameObject().GetComponentsInChildren<Button>()) {
      if (b->IsInteractable()) controls.push_back(b);
    }
    // 8 + 8 + 3 = 19. A button that failed to appear would otherwise drop out of the overlap
    // checks unnoticed.
    ASSERT_EQ(controls.size(), 19u) << at << ": eight spells, eight actions, menu, map and quit";
    // The joystick is no Button, so it joins after the count; 20 controls then give 190 pairs.
    controls.push_back(joystick);
    for (size_t i = 0; i < controls.size(); ++i) {
      const Rect r = RectOf(*controls[i]);
      const std::string name = controls[i]->gameObject().name();
      EXPECT_TRUE(OnScreen(r)) << at << ": " << name;
      // Starting at i + 1 compares each pair once and never a control with itself.
      for (size_t j = i + 1; j < controls.size(); ++j) {
        EXPECT_TRUE(Apart(r, RectOf(*controls[j])))
            << at << ": " << name << " overlaps " << controls[j]->gameObject().name();
      }
    }
    // Texts are tested against the screen and not against the controls here, since a label lies on
    // its own button.
    for (Text* t : hud->gameObject().GetComponentsInChildren<Text>()) {
      EXPECT_TRUE(OnScreen(RectOf(*t))) << at << ": text " << t->gameObject().name();
    }
    for (Text* t : messages->gameObject().GetComponentsInChildren<Text>(true)) {
      EXPECT_TRUE(OnScreen(RectOf(*t))) << at << ": message " << t->gameObject().name();
    }
    // The text column on the right stays clear of the buttons below it.
    for (const Component* c : controls) {
      EXPECT_TRUE(Apart(RectOf(*hud->leaderboardText), RectOf(*c)))
          << at << ": the score list over " << c->gameObject().name();
    }
  }
}

TEST_F(HudLayoutTest, ButtonsAndTheJoystickAreRound) {
  // The checks below compare sprite names, which would match even if no such texture were loaded.
  ASSERT_NE(TextureLibrary::Of(engine).Get(content::hud::kDiscSprite), nullptr);
  for (const Ref<Button>* b : {&hud->attackButton, &hud->jumpButton, &hud->runButton, &hud->menuButton}) {
    EXPECT_EQ((*b)->GetComponent<Image>()->sprite(), content::hud::kDiscSprite) << (*b)->gameObject().name();
    const Rect r = RectOf(**b);
    // A disc stretched over a rectangle that is not square would show as an ellipse.
    EXPECT_FLOAT_EQ(r.width, r.height) << (*b)->gameObject().name();
  }
  EXPECT_EQ(joystick->GetComponent<Image>()->sprite(), content::hud::kDiscSprite);
}

}  // namespace
}  // namespace wk
