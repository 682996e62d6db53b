// The keyboard, the mouse and the gamepad on the HUD, headless: keys fed into the engine's input
// as the window does, and what the joystick, the HUD's buttons and the creature make of them.
#include "desktop_controls.h"

#include <gtest/gtest.h>

#include <functional>

#include "menus/magic_spell_button.h"
#include "persistence/hx_player_prefs.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/player_fixture.h"
#include "world/food.h"

namespace wk {
namespace {

// Runs DesktopControls as an engine system beside a spawned player whose movement is already
// allowed. The tests feed in a key, pointer or gamepad state, run frames, and only then check the
// HUD and the creature, since the controls act on most input during a frame.
class DesktopControlsTest : public test::PlayerFixture {
 protected:
  void SetUp() override {
    controls = &engine.AddSystem<app::DesktopControls>(engine);
    Ground();
    ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
    Seconds(0.3);
    AllowMovement();
    gc->onMove.Add([this](Vector2 v) { moved = v; });
  }
  InputState& keys() { return engine.input(); }
  // A press and release, as a tap of the key between two frames.
  void Tap(Key k) {
    keys().Press(k);
    // Without a frame here the press and the release would both land before the controls next look
    // at the keys.
    Frames(1);
    keys().Release(k);
    Frames(1);
  }
  template <typename... A>
  std::shared_ptr<int> Count(Event<A...>& e) {
    // The listener stays on the event after Count returns, so it holds its own share of the
    // counter rather than a reference to a local.
    auto n = std::make_shared<int>(0);
    e.Add([n](A...) { ++*n; });
    return n;
  }
  void ExpectNear(Vector2 a, Vector2 b, const std::string& why) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << why;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << why;
  }
  Vector2 CentreOf(const Component& c) { return ScreenRectOf(c.gameObject(), ScreenSize()).center(); }
  // Sends a whole press of the left button; the distance between the two points decides whether it
  // counts as a click or a drag.
  void Click(Vector2 down, Vector2 up) {
    controls->OnPointer({PointerEvent::kMouseLeft, PointerPhase::kDown, down.x, down.y});
    controls->OnPointer({PointerEvent::kMouseLeft, PointerPhase::kMove, up.x, up.y});
    controls->OnPointer({PointerEvent::kMouseLeft, PointerPhase::kUp, up.x, up.y});
    Frames(1);
  }

  app::DesktopControls* controls = nullptr;
  // Starts away from zero so that an expected {0, 0} can only come from an onMove event.
  Vector2 moved{-9.0f, -9.0f};
};

TEST_F(DesktopControlsTest, WasdAndTheArrowsDriveTheJoystick) {
  // 1 / sqrt(2): two keys at right angles would add up to a length of 1.41, so the stick is scaled
  // back to length 1. Opposite keys cancel to zero.
  const float d = 0.70710678f;
  struct Case {
    std::vector<Key> held;
    Vector2 stick;
  };
  const Case cases[] = {
      {{Key::kW}, {0, 1}},          {{Key::kS}, {0, -1}},         {{Key::kA}, {-1, 0}},
      {{Key::kD}, {1, 0}},          {{Key::kUp}, {0, 1}},         {{Key::kLeft}, {-1, 0}},
      {{Key::kW, Key::kD}, {d, d}}, {{Key::kW, Key::kS}, {0, 0}}, {{Key::kDown, Key::kRight}, {d, -d}}};
  for (const Case& c : cases) {
    std::string name;
    for (Key k : c.held) {
      keys().Press(k);
      name += std::to_string(static_cast<int>(k)) + " ";
    }
    Frames(1);
    ExpectNear(joystick->value(), c.stick, name);
    // The move event carries the stick times 40 across and 12 forward: W and D together give about
    // (28.3, 8.5).
    if (c.stick.sqrMagnitude() > 0.0f) ExpectNear(moved, {c.stick.x * 40.0f, c.stick.y * 12.0f}, "scaled " + name);
    for (Key k : c.held) keys().Release(k);
    Frames(1);
    ExpectNear(joystick->value(), {0, 0}, "released " + name);
    ExpectNear(moved, {0, 0}, "the creature stops " + name);
  }
}

TEST_F(DesktopControlsTest, TheStickLetsGoBeforeTheMenuOpensOverTheRun) {
  keys().Press(Key::kW);
  Frames(1);
  ASSERT_TRUE(joystick->isDragging());
  // W stays pressed from here to the end of the test, so the later checks show that a held key
  // cannot take the stick again while the menu is open.
  Tap(Key::kM);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(joystick->isDragging());
  ExpectNear(moved, {0, 0}, "the run heard the stick let go");
  EXPECT_FALSE(controls->TakesKey(Key::kUp)) << "the arrows are the menu's now";
  Frames(5);
  EXPECT_FALSE(joystick->isDragging()) << "the held key does not steer behind the menu";
}

TEST_F(DesktopControlsTest, AKeyHeldWhileTheCreatureCouldNotMoveSteersAsSoonAsItCan) {
  struct Case {
    const char* name;
    std::function<void()> block, unblock;
  };
  const Case cases[] = {
      {"the opening camera move", [&] { player->isCameraRotationComplete = false; },
       [&] { player->CameraRotationComplete(); }},
      {"the menu, closed by its button", [&] { Tap(Key::kM); }, [&] { menuUI->OnClosePressed(); }},
      {"the menu, closed by M again", [&] { Tap(Key::kM); }, [&] { Tap(Key::kM); }},
  };
  for (const Case& c : cases) {
    // The block comes before the press, so W goes down while the creature cannot move. It is not
    // pressed again after the unblock, so the movement has to come from the key being held.
    c.block();
    keys().Press(Key::kW);
    Frames(30);
    const Vector3 from = player->transform().position();
    EXPECT_EQ(player->State(), Constants::kPlayerIdle) << c.name;
    c.unblock();
    Frames(30);
    EXPECT_GT(Vector3::Distance(player->transform().position(), from), 1.0f) << c.name << ": the held key steers";
    keys().Release(Key::kW);
    // Lets the creature come to rest, as the next case expects it idle.
    Seconds(1.0);
  }
}

TEST_F(DesktopControlsTest, DoubleRunDrainsStaminaAndDoublesTheSpeedFromShiftOrTheHeldButton) {
  const Vector2 runButton = CentreOf(*hud->runButton);
  struct Case {
    const char* name;
    std::function<void()> press, release;
  };
  const Case cases[] = {
      {"Shift", [&] { keys().Press(Key::kLeftShift); }, [&] { keys().Release(Key::kLeftShift); }},
      {"the 冲刺 button under the mouse", [&] { EventSystem::Of(engine).PointerDown(PointerEvent::kMouseLeft, runButton); },
       [&] { EventSystem::Of(engine).PointerUp(PointerEvent::kMouseLeft, runButton); }},
  };
  // Ground distance only: height is left out so that slopes or falls do not count as speed.
  auto distanceIn = [&](double seconds) {
    const Vector3 from = player->transform().position();
    Seconds(seconds);
    const Vector3 d = player->transform().position() - from;
    return Vector3{d.x, 0.0f, d.z}.magnitude();
  };
  for (const Case& c : cases) {
    // The case before has drained the bar, and the check for a full one below needs it refilled.
    hud->RefillStamina();
    keys().Press(Key::kW);
    Seconds(0.5);
    const float running = distanceIn(1.0);
    ASSERT_GT(running, 1.0f) << c.name;
    EXPECT_FLOAT_EQ(hud->staminaSlider->fillAmount(), 1.0f) << c.name;
    c.press();
    Seconds(0.2);
    const float doubled = distanceIn(1.0);
    // 1.6 rather than 2 leaves room for getting up to speed: if plain running covers 5 units in
    // the second, this asks for more than 8.
    EXPECT_GT(doubled, running * 1.6f) << c.name;
    EXPECT_LT(hud->staminaSlider->fillAmount(), 0.97f) << c.name << ": the stamina bar drops";
    c.release();
    keys().Release(Key::kW);
    Seconds(1.0);
  }
}

TEST_F(DesktopControlsTest, KeysPressTheHudButtonsAndKeepTheirRules) {
  struct Case {
    Key key;
    Event<> HxPlayer::*event;
  };
  const Case cases[] = {{Key::kSpace, &HxPlayer::onJump}, {Key::kJ, &HxPlayer::onAttack}};
  for (const Case& c : cases) {
    auto acted = Count((*player).*c.event);
    gc->PauseGame(true);
    Tap(c.key);
    EXPECT_EQ(*acted, 0) << "paused: " << static_cast<int>(c.key);
    gc->PauseGame(false);
    Tap(c.key);
    // Exactly 1 also shows that the press made during the pause was dropped, not kept for later;
    // otherwise the count would be 2.
    EXPECT_EQ(*acted, 1) << static_cast<int>(c.key);
    Seconds(1.5);
  }
}

TEST_F(DesktopControlsTest, HeldKeysHoldTheirButtonsAndAHiddenButtonIgnoresThem) {
  keys().Press(Key::kLeftShift);
  Frames(1);
  EXPECT_TRUE(player->isDoubleRun);
  keys().Release(Key::kLeftShift);
  Frames(1);
  EXPECT_FALSE(player->isDoubleRun);

  keys().Press(Key::kE);
  Frames(1);
  EXPECT_FALSE(hud->isEatButtonPressed) << "nothing to eat: the eat button is hidden";
  keys().Release(Key::kE);
  Frames(1);
  // Shown by hand, as there is nothing to eat here. The key was let go first, so the press that
  // follows is a new one on a visible button.
  hud->ShowEatButton(true);
  keys().Press(Key::kE);
  Frames(30);
  EXPECT_TRUE(hud->isEatButtonPressed);
  EXPECT_GT(hud->EatBarFill(), 0.2f);
  keys().Release(Key::kE);
  Frames(1);
  EXPECT_FALSE(hud->isEatButtonPressed);
  // Letting go empties the bar, so a later press starts from nothing.
  EXPECT_FLOAT_EQ(hud->EatBarFill(), 0.0f);

  hud->ShowDrinkButton(true);
  keys().Press(Key::kQ);
  Frames(1);
  EXPECT_TRUE(player->isDrinking);
  keys().Release(Key::kQ);
  Frames(1);
  EXPECT_FALSE(hud->isDrinkButtonPressed);
}

TEST_F(DesktopControlsTest, NumberKeysCastTheSpellsOfTheRow) {
  run->spellCharges->Add(MagicType::kFireball, 1);  // first in the row
  // Refreshes the row so that the new charge shows its button before the keys are tapped.
  hud->UpdateUI();
  auto fireballs = Count(player->onMagicFireball);
  auto iceBalls = Count(player->onMagicFrostBall);
  Tap(Key::k2);  // the ice ball is not owned: its button is hidden
  Tap(Key::k1);
  EXPECT_EQ(*fireballs, 1);
  EXPECT_EQ(*iceBalls, 0);
  EXPECT_EQ(run->spellCharges->Count(MagicType::kFireball), 0);
}

TEST_F(DesktopControlsTest, RPicksUpTheFoodUnderfootThenDropsIt) {
  GameObject* meat = engine.CreateGameObject("Meat");
  meat->set_tag("Mushroom");  // the tag of everything edible
  meat->transform().SetPosition(player->transform().position() + Vector3{0.0f, 0.3f, 0.0f});
  auto* box = meat->AddComponent<BoxCollider>();
  box->set_size({0.6f, 0.6f, 0.6f});
  // A trigger reports the overlap without pushing the creature away, and the kinematic body keeps
  // the meat from falling.
  box->set_isTrigger(true);
  meat->AddComponent<Rigidbody>()->set_isKinematic(true);
  meat->AddComponent<Food>();
  Frames(3);
  ASSERT_TRUE(hud->IsPickUpButtonShown());
  // R serves both buttons and presses the one on show, so the second tap drops what the first
  // picked up.
  Tap(Key::kR);
  EXPECT_TRUE(player->isPickingUpFood);
  EXPECT_TRUE(hud->IsDropButtonShown());
  EXPECT_FALSE(hud->IsPickUpButtonShown());
  Tap(Key::kR);
  EXPECT_FALSE(player->isPickingUpFood);
  EXPECT_FALSE(hud->IsDropButtonShown());
}

TEST_F(DesktopControlsTest, MOrTabPressTheMenuButton) {
  for (Key k : {Key::kM, Key::kTab}) {
    const int before = HxPlayerPrefs::GetInt("MenuPressCount");
    Tap(k);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(gc->GameState(), Constants::kGameStatePaused);
    EXPECT_EQ(HxPlayerPrefs::GetInt("MenuPressCount"), before + 1);
    menuUI->OnClosePressed();
    Frames(1);
  }
}

TEST_F(DesktopControlsTest, AClickOnTheWorldBitesButNotOnTheHudNorADrag) {
  auto bites = Count(player->onAttack);
  const Vector2 world{640.0f, 420.0f};
  ASSERT_EQ(EventSystem::Of(engine).Raycast(world), nullptr) << "nothing of the HUD there";
  Click(world, world + Vector2{3.0f, 0.0f});
  EXPECT_EQ(*bites, 1);
  // A bite still in progress could block another one and make the drag check pass for the wrong
  // reason, so it is given time to end.
  Seconds(1.5);
  Click(world, world + Vector2{80.0f, 0.0f});
  EXPECT_EQ(*bites, 1) << "a drag turns the camera";
  Click(CentreOf(*hud->jumpButton), CentreOf(*hud->jumpButton));
  EXPECT_EQ(*bites, 1) << "a click on a HUD button is that button's";
}

TEST_F(DesktopControlsTest, F1TogglesTheHelpOverlay) {
  EXPECT_FALSE(controls->help().shown());
  Tap(Key::kF1);
  ASSERT_TRUE(controls->help().shown());
  GameObject* overlay = engine.Find("HelpOverlay");
  ASSERT_NE(overlay, nullptr);
  Text* lines = overlay->transform().Find("HelpCard/HelpText")->gameObject().GetComponent<Text>();
  EXPECT_NE(lines->text().find("空格　跳跃"), std::string::npos);
  EXPECT_NE(lines->text().find("Esc　退出游戏"), std::string::npos);
  Tap(Key::kF1);
  EXPECT_FALSE(controls->help().shown());
}

TEST_F(DesktopControlsTest, TheGamepadStickAndButtonsPlayAndItsPadWalksTheMenu) {
  GamepadState pad;
  pad.connected = true;
  // This vector is longer than 1 (about 1.12); even cut back to unit length its y is 0.89, above
  // the 0.8 asked for.
  pad.leftStick = {0.5f, 1.0f};
  controls->SetGamepad(pad);
  Frames(1);
  EXPECT_TRUE(joystick->isDragging());
  EXPECT_GT(joystick->value().y, 0.8f);
  // Only changes the local copy; the controls learn of the centred stick with the next SetGamepad,
  // inside press.
  pad.leftStick = {};
  auto jumps = Count(player->onJump);
  auto bites = Count(player->onAttack);
  // The pad is fed as whole snapshots, so a press is one with the button set, a frame, and one
  // with it clear.
  auto press = [&](GamepadButton b) {
    pad.buttons[static_cast<size_t>(b)] = true;
    controls->SetGamepad(pad);
    Frames(1);
    pad.buttons[static_cast<size_t>(b)] = false;
    controls->SetGamepad(pad);
    Frames(1);
  };
  press(GamepadButton::kSouth);
  Seconds(1.5);
  press(GamepadButton::kWest);
  EXPECT_EQ(*jumps, 1);
  EXPECT_EQ(*bites, 1);
  EXPECT_FALSE(joystick->isDragging()) << "the stick went back to the middle";

  press(GamepadButton::kStart);
  ASSERT_TRUE(menu->activeSelf());
  press(GamepadButton::kSouth);  // presses the menu's selected control: continue the run
  Frames(1);
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_EQ(*jumps, 1) << "that press was the menu's";
}

}  // namespace
}  // namespace wk
