/*
 * Turns keys, mouse clicks and pad buttons into presses on the HUD's buttons and pushes on its
 * joystick. The host hands in pointer events and pad state between frames, and OnFrameBegin spends
 * them: taps while the HUD is in play or menu keys while it is not, then held buttons, then
 * steering. Presses are found by comparing with what was remembered, pad_ against lastPad_ and
 * each held binding against holding_. The HUD and the stick are looked up again through sceneRun_
 * at each use, so no pointer to them is kept across a scene reload.
 */
#include "desktop_controls.h"

#include "content/ui/spell_shop_offers.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/ui_controller.h"
#include "menus/menu_ui.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/joystick.h"

namespace wk::app {
namespace {

// Marks a binding without a pad button; it is tested before the pad is asked, so kCount is not
// looked up as a button.
constexpr GamepadButton kNoPad = GamepadButton::kCount;

// A binding that fires once per press. The button is a pointer to member, so the table can be
// constant while the HUD object is supplied at the time of the press.
struct Click {
  Key keys[2];
  GamepadButton pad;
  Ref<Button> GameUI::*button;
  bool opensMenu;  // lets go of the stick first, while the run still hears it
};
const Click kClicks[] = {
    {{Key::kSpace, Key::kNone}, GamepadButton::kSouth, &GameUI::jumpButton, false},
    {{Key::kJ, Key::kNone}, GamepadButton::kWest, &GameUI::attackButton, false},
    {{Key::kC, Key::kNone}, GamepadButton::kNorth, &GameUI::callButton, false},
    {{Key::kM, Key::kTab}, GamepadButton::kStart, &GameUI::menuButton, true},
    {{Key::kNone, Key::kNone}, GamepadButton::kBack, &GameUI::miniMapButton, true},
};

// A binding that lasts as long as the key is down. It calls the HUD's press and release handlers
// itself, because a single Button::Press has no end to report.
struct Hold {
  Key keys[2];
  GamepadButton pad;
  bool rightTrigger;
  Ref<Button> GameUI::*button;
  void (GameUI::*press)();
  void (GameUI::*release)();
};
const Hold kHoldBindings[] = {
    {{Key::kLeftShift, Key::kRightShift},
     GamepadButton::kRightShoulder,
     false,
     &GameUI::runButton,
     &GameUI::DoubleRunPressed,
     &GameUI::DoubleRunReleased},
    {{Key::kE, Key::kNone},
     GamepadButton::kEast,
     false,
     &GameUI::eatButton,
     &GameUI::EatButtonPressed,
     &GameUI::EatButtonReleased},
    {{Key::kQ, Key::kNone},
     GamepadButton::kLeftShoulder,
     false,
     &GameUI::drinkButton,
     &GameUI::DrinkButtonPressed,
     &GameUI::DrinkButtonReleased},
    {{Key::kF, Key::kNone}, kNoPad, true, &GameUI::flyButton, &GameUI::FlyPressed, &GameUI::FlyReleased},
};
// Each row uses the holding_ slot of the same index, and that array has kHolds = 4 entries. A new
// row needs kHolds raised as well, or its index would run past the end.
static_assert(std::size(kHoldBindings) == 4);

bool Usable(const Ref<Button>& b) { return b && b->IsInteractable(); }

}  // namespace

GameUI* DesktopControls::Hud() const {
  RunServices* run = sceneRun_.Get(engine_);
  return run && run->hud ? run->hud->gameUI.get() : nullptr;
}

Joystick* DesktopControls::Stick() const {
  RunServices* run = sceneRun_.Get(engine_);
  GameController* gc = run ? run->game.get() : nullptr;
  return gc ? gc->joystick.get() : nullptr;
}

// False also when there is no HUD at all, as before a run's services exist.
bool DesktopControls::HudInPlay() const {
  const GameUI* hud = Hud();
  return hud && hud->gameObject().activeInHierarchy() && !hud->IsPopupOpen();
}

bool DesktopControls::TakesKey(Key key) const {
  const bool arrow = key == Key::kUp || key == Key::kDown || key == Key::kLeft || key == Key::kRight;
  return arrow && HudInPlay();
}

void DesktopControls::OnPointer(const PointerEvent& p) {
  if (p.id != PointerEvent::kMouseLeft) return;
  const Vector2 at{p.x, p.y};
  switch (p.phase) {
    case PointerPhase::kDown:
      pressAt_ = at;
      // No UI element under the pointer means the press landed on the world.
      pressOnWorld_ = EventSystem::Of(engine_).Raycast(at) == nullptr;
      break;
    case PointerPhase::kMove:
      // A press that travels is the camera being turned, not a bite.
      if (pressOnWorld_ && Vector2::Distance(at, pressAt_) > EventSystem::Of(engine_).dragThreshold)
        pressOnWorld_ = false;
      break;
    case PointerPhase::kUp:
      // The distance is checked again because the release may lie further off than the last move
      // reported. A press that once went past the threshold stays cancelled, even if the pointer
      // comes back to where it started.
      if (pressOnWorld_ && Vector2::Distance(at, pressAt_) <= EventSystem::Of(engine_).dragThreshold) clicked_ = true;
      pressOnWorld_ = false;
      break;
    case PointerPhase::kCancel:
      pressOnWorld_ = false;
      break;
  }
}

Vector2 DesktopControls::KeyVector() const {
  const InputState& in = engine_.input();
  auto held = [&](Key a, Key b) { return in.GetKey(a) || in.GetKey(b); };
  Vector2 v{0.0f, 0.0f};
  if (held(Key::kD, Key::kRight)) v.x += 1.0f;
  if (held(Key::kA, Key::kLeft)) v.x -= 1.0f;
  if (held(Key::kW, Key::kUp)) v.y += 1.0f;
  if (held(Key::kS, Key::kDown)) v.y -= 1.0f;
  // W and D together give (1, 1), which is scaled to about (0.71, 0.71) so that diagonals are no
  // stronger than one key. Opposite keys cancel to zero.
  return v.sqrMagnitude() > 1.0f ? v.normalized() : v;
}

void DesktopControls::Steer(Vector2 v) {
  Joystick* stick = Stick();
  if (!stick) return;
  // A reloaded scene brings a new stick, which has heard nothing yet.
  if (steered_.get() != stick) {
    steered_ = Ref<Joystick>(stick);
    sent_ = Vector2{0.0f, 0.0f};
  }
  // Level-triggered: a held key is fed every frame, so what could not act when the key went down
  // (the opening camera move, a menu closing) acts as soon as it can.
  if (v == Vector2::zero() && sent_ == Vector2::zero()) return;
  // The first zero after a push still gets here and lets the stick go; the zeros after it stop at
  // the check above.
  stick->SetVirtualInput(v);
  sent_ = v;
}

void DesktopControls::PressButtons(GameUI& hud) {
  const InputState& in = engine_.input();
  for (const Click& c : kClicks) {
    bool pressed = c.pad != kNoPad && PadPressed(c.pad);
    for (Key k : c.keys) pressed = pressed || (k != Key::kNone && in.GetKeyDown(k));
    if (!pressed || !Usable(hud.*c.button)) continue;
    if (c.opensMenu) Steer({0.0f, 0.0f});
    (hud.*c.button)->Press();
  }
  if (clicked_ && Usable(hud.attackButton)) hud.attackButton->Press();
  if (in.GetKeyDown(Key::kR)) {
    if (Usable(hud.pickUpButton)) {
      hud.pickUpButton->Press();
    } else if (Usable(hud.dropButton)) {
      hud.dropButton->Press();
    }
  }
  // The number keys follow the spell row of the HUD, which is in the shop's order.
  int i = 0;
  for (const content::SpellOffer& offer : content::SpellShopOffers()) {
    // Relies on the number keys being consecutive in Key: the third offer gets k1 + 2. The index
    // moves on even when an offer has no button, so the later spells keep their keys.
    const Key key = static_cast<Key>(static_cast<int>(Key::k1) + i++);
    Ref<Button>* spell = hud.SpellButton(offer.type);
    if (spell && in.GetKeyDown(key) && Usable(*spell)) (*spell)->Press();
  }
}

void DesktopControls::PressHolds(GameUI& hud) {
  const InputState& in = engine_.input();
  for (size_t i = 0; i < std::size(kHoldBindings); ++i) {
    const Hold& h = kHoldBindings[i];
    bool held = (h.pad != kNoPad && pad_.Held(h.pad)) || (h.rightTrigger && pad_.rightTrigger > kTriggerHeld);
    for (Key k : h.keys) held = held || (k != Key::kNone && in.GetKey(k));
    const Ref<Button>& button = hud.*h.button;
    if (held && !holding_[i]) {
      // holding_ stays false here, so a key that is still down is tried again on the next frame.
      if (!Usable(button)) continue;  // pressed on a hidden or blocked button: nothing, as for a finger
      holding_[i] = true;
      (hud.*h.press)();
    } else if (!held && holding_[i]) {
      // Cleared whether or not the release handler runs, so the next press starts afresh.
      holding_[i] = false;
      // A button the game hid under the finger has let go by itself (a finished meal, leaving water).
      if (button && button->gameObject().activeSelf()) (hud.*h.release)();
    }
  }
}

// Passes pad presses to the UI as the matching keyboard keys, so the pad uses the same selection
// handling as the keyboard.
void DesktopControls::NavigateMenu() {
  if (!pad_.connected) return;
  EventSystem& ui = EventSystem::Of(engine_);
  const std::pair<GamepadButton, Key> keys[] = {{GamepadButton::kDpadUp, Key::kUp},
                                                {GamepadButton::kDpadDown, Key::kDown},
                                                {GamepadButton::kDpadLeft, Key::kLeft},
                                                {GamepadButton::kDpadRight, Key::kRight},
                                                {GamepadButton::kSouth, Key::kEnter}};
  for (const auto& [pad, key] : keys) {
    if (PadPressed(pad)) ui.KeyDown(key);
  }
}

void DesktopControls::CloseMenuOnToggle(GameUI& hud) {
  const InputState& in = engine_.input();
  const bool toggled = in.GetKeyDown(Key::kM) || in.GetKeyDown(Key::kTab) || PadPressed(GamepadButton::kStart);
  if (!toggled || EventSystem::Of(engine_).focusedInputField()) return;  // typing a name is not a toggle
  MenuUI* menu = hud.menuUI.get();
  if (!menu || !menu->gameObject().activeInHierarchy() || !menu->closeButton) return;
  // The menu's own close button, so whatever blocks it (a popup, no run under way) blocks the key.
  Button* close = menu->closeButton->GetComponent<Button>();
  if (close && close->IsInteractable()) close->Press();
}

void DesktopControls::OnFrameBegin() {
  if (engine_.input().GetKeyDown(Key::kF1)) help_.Toggle();
  GameUI* hud = Hud();
  // Only one branch runs per frame. The M press that opens the menu in PressButtons is therefore
  // not also seen by CloseMenuOnToggle, which would close it again at once.
  if (hud && HudInPlay()) {
    PressButtons(*hud);
  } else {
    if (hud) CloseMenuOnToggle(*hud);
    NavigateMenu();
  }
  // Runs outside play too, so a key let go while a menu is open still ends its hold.
  if (hud) PressHolds(*hud);
  // Dropped even if unused, so a click made while the menu is up can't turn into an attack later.
  clicked_ = false;
  Vector2 v = KeyVector();
  // The keyboard wins; the pad's stick counts only when the keys add up to nothing.
  if (v == Vector2{0.0f, 0.0f} && pad_.connected) v = pad_.leftStick;
  // Asked again because a button pressed above may just have opened a menu, and then the stick
  // must be let go.
  Steer(HudInPlay() ? v : Vector2{0.0f, 0.0f});
  // Must come after the last PadPressed call of the frame; copied earlier, it would make each
  // press look already held.
  lastPad_ = pad_;
}

}  // namespace wk::app
