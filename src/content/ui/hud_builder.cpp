/*
 * Assembles the in-game HUD: an outer GameUI panel, a controls panel inside it, and a message
 * panel that is its sibling on the canvas. BuildHud creates the GameUI first and passes it to the
 * section builders, which store references to their widgets in its fields and give the buttons
 * callbacks that call into it. The map, joystick and message builders return their object instead,
 * and BuildHud wires those up. Order counts where one step reads what another stored: the quit
 * button must exist before its click handler is added, and the eat button before its bar.
 */
#include "content/ui/hud_builder.h"

#include "content/ui/hud_widgets.h"
#include "content/ui/popup_builder.h"
#include "content/ui/spell_shop_offers.h"
#include "content/ui/ui_builder.h"
#include "gameflow/game_quit.h"
#include "gameflow/game_ui.h"
#include "gameflow/mini_map_frame.h"
#include "gameflow/ui_messages_panel.h"
#include "platform/render/mini_map.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "widgets/hx_slider.h"
#include "widgets/modal_group.h"
#include "widgets/two_button_popup.h"

namespace wk::content {
namespace {
using hud::AddBar;
using hud::AddHoldButton;
using hud::AddRoundButton;
using hud::Disc;

// Anchors are fractions of the parent with y growing upwards, so the top edge is 1. Offsets that
// lead into the screen are therefore negative in y from the top and negative in x from the right.
const Vector2 kTopLeft{0.0f, 1.0f};
const Vector2 kTopRight{1.0f, 1.0f};
const Vector2 kBottomLeft{0.0f, 0.0f};
const Vector2 kBottomRight{1.0f, 0.0f};

const Color kPanel = Color::FromBytes(20, 24, 28, 170);
const Color kGrey = Color::FromBytes(55, 65, 78, 220);
const Color kAttack = Color::FromBytes(200, 60, 50, 230);
const Color kMove = Color::FromBytes(60, 120, 200, 225);
const Color kRun = Color::FromBytes(60, 160, 90, 225);
const Color kFood = Color::FromBytes(210, 130, 40, 230);
const Color kWater = Color::FromBytes(50, 140, 220, 230);
const Color kCarry = Color::FromBytes(150, 105, 60, 230);
const Color kCall = Color::FromBytes(140, 80, 180, 230);
const Color kSpell = Color::FromBytes(90, 60, 160, 230);
const Color kQuit = Color::FromBytes(140, 45, 45, 220);
const Color kGold = Color::FromBytes(250, 210, 60);

// Shared by the map frame and the status column, which is placed from them; changing the size here
// moves both together in landscape. The upright status places are written out as numbers and must
// be adjusted by hand.
constexpr float kMapSize = 150.0f;
constexpr float kMargin = 16.0f;

// Switches the button off and returns a reference to it, so a field can be filled and its button
// hidden in one assignment. The object still exists and can be given children while inactive.
Ref<Button> Hidden(Button& b) {
  b.gameObject().SetActive(false);
  return Ref<Button>(&b);
}

void BuildBars(GameUI& ui, Transform& root) {
  auto place = [](float y) { return Place{kTopLeft, {20.0f, y}, {260.0f, 26.0f}}; };
  // The slider component sits on the fill image itself and gets that same image as its progress
  // bar. The bars are 26 high and start 30 apart, which leaves 4 units between them.
  auto valueBar = [&](const char* name, float y, const char* label, Color fill) {
    Image& bar = AddBar(name, root, place(y), label, fill);
    HxSlider* slider = bar.gameObject().AddComponent<HxSlider>();
    slider->progressBar = Ref<Image>(&bar);
    return Ref<HxSlider>(slider);
  };
  ui.healthSlider = valueBar("HealthBar", -16.0f, "生命", Color::FromBytes(214, 64, 58));
  ui.hungerSlider = valueBar("HungerBar", -46.0f, "饥饿", Color::FromBytes(230, 150, 40));
  ui.thirstSlider = valueBar("WaterBar", -76.0f, "口渴", Color::FromBytes(60, 140, 230));
  // Stamina has no HxSlider: GameUI holds the fill image directly, so its type differs from the
  // three references above.
  ui.staminaSlider = Ref<Image>(&AddBar("StaminaBar", root, place(-106.0f), "体力", Color::FromBytes(90, 200, 90)));
}

// Level badge, points and level bar, this run's points, the online score and score list.
void BuildStatus(GameUI& ui, Transform& root) {
  // Right edge of the landscape status column: -(16 + 150 + 12) = -178, which is 12 units to the
  // left of the map.
  const float right = -(kMargin + kMapSize + 12.0f);
  // Upright, the status goes under the minimap, clear of the buttons beside the bars.
  Image& panel = Portrait(AddImage("LevelPanel", &root, {kTopRight, {right, -kMargin}, {280.0f, 70.0f}}, kPanel),
                          {kTopRight, {-kMargin, -182.0f}, {280.0f, 70.0f}});
  // The status images are for display only, so they let pointer input through to whatever lies
  // beneath.
  panel.set_raycastTarget(false);
  Transform& p = panel.transform();
  Image& badge = AddImage("LevelBadge", &p, Disc({0.0f, 0.5f}, {38.0f, 0.0f}, 58.0f), kGold);
  badge.set_sprite(hud::kDiscSprite);
  badge.set_raycastTarget(false);
  Text& level =
      AddText("LevelText", &badge.transform(), {}, "0", 28, TextAnchor::kMiddleCenter, Color::FromBytes(40, 30, 10));
  RectTransform::Of(level.gameObject()).Stretch();
  // GameUI keeps a list of level labels, so this one is appended rather than assigned.
  ui.levelTexts.push_back(Ref<Text>(&level));
  AddText("LevelCaption", &p, {{0.0f, 1.0f}, {76.0f, -6.0f}, {60.0f, 24.0f}}, "等级", 18, TextAnchor::kMiddleLeft);
  Text& currency =
      AddText("CurrencyText", &p, {kTopRight, {-10.0f, -6.0f}, {150.0f, 24.0f}}, "0/1000", 20, TextAnchor::kMiddleRight);
  currency.set_resizeTextForBestFit(true);  // large totals shrink to stay on one line
  currency.bestFitMinSize = 12;
  currency.bestFitMaxSize = 20;
  ui.currencyText = Ref<Text>(&currency);
  Image& track =
      AddImage("LevelTrack", &p, {kBottomRight, {-10.0f, 12.0f}, {190.0f, 12.0f}}, Color::FromBytes(0, 0, 0, 140));
  track.set_raycastTarget(false);
  Image& progress = AddImage("LevelProgress", &track.transform(), {}, kGold);
  // The one-unit inset on each side leaves the dark track visible as a rim around the gold fill.
  RectTransform::Of(progress.gameObject()).Stretch(1, 1, 1, 1);
  // The fill amount shows only on an image of the filled type, so the two are set together; at 0
  // the bar starts empty.
  progress.set_type(ImageType::kFilled);
  progress.set_fillAmount(0.0f);
  progress.set_raycastTarget(false);
  ui.levelProgressSlider = Ref<Image>(&progress);

  // Follows the level panel with a gap of 6 both ways: in landscape the panel ends at 16 + 70 = 86
  // and this line starts at 92, upright it ends at 182 + 70 = 252 and this starts at 258. The
  // score and the score list continue downwards from here, so a change of height moves those too.
  ui.pointsCollectedUI = Ref<Text>(&Portrait(AddText("PointsCollected", &root, {kTopRight, {right, -92.0f}, {280.0f, 26.0f}},
                                                     "冒险点: 0", 20, TextAnchor::kMiddleRight),
                                             {kTopRight, {-kMargin, -258.0f}, {280.0f, 26.0f}}));
  Text& score = Portrait(
      AddText("ScoreText", &root, {kTopRight, {right, -120.0f}, {280.0f, 26.0f}}, "", 20, TextAnchor::kMiddleRight),
      {kTopRight, {-kMargin, -286.0f}, {280.0f, 26.0f}});
  // Starts inactive as well as empty, so setting the text is not enough to show it; the object
  // must be activated too. The score list below is empty but active.
  score.gameObject().SetActive(false);
  ui.scoreText = Ref<Text>(&score);
  ui.leaderboardText = Ref<Text>(&Portrait(AddText("LeaderboardText", &root, {kTopRight, {right, -150.0f}, {280.0f, 140.0f}},
                                                   "", 18, TextAnchor::kUpperRight),
                                           {kTopRight, {-kMargin, -316.0f}, {280.0f, 140.0f}}));
  Text& time = Portrait(AddText("TimeText", &root, {{0.5f, 1.0f}, {0.0f, -kMargin}, {200.0f, 44.0f}}, "", 32),
                        {{0.5f, 1.0f}, {0.0f, -140.0f}, {200.0f, 44.0f}});
  time.gameObject().SetActive(false);
  ui.timeText = Ref<Text>(&time);
}

// Takes the canvas besides the parent because the frame needs the Canvas component, which it looks
// up on that object. No place is given here: the frame gets the size and margin as fields.
GameObject& BuildMiniMap(Transform& root, Transform& canvas) {
  GameObject* go = GameObject::Create("MiniMap", &root);
  MiniMap* map = go->AddComponent<MiniMap>();
  map->corner = ScreenCorner::kTopRight;
  MiniMapFrame* frame = go->AddComponent<MiniMapFrame>();
  frame->map = Ref<MiniMap>(map);
  frame->canvas = Ref<Canvas>(canvas.gameObject().GetComponent<Canvas>());
  frame->size = kMapSize;
  frame->margin = kMargin;
  return *go;
}

Joystick& BuildJoystick(Transform& root) {
  Image& back = AddImage("Joystick", &root, Disc(kBottomLeft, {150.0f, 150.0f}, 220.0f), kPanel);
  back.set_sprite(hud::kDiscSprite);
  Image& handle =
      AddImage("Handle", &back.transform(), Disc({0.5f, 0.5f}, {}, 96.0f), Color::FromBytes(230, 230, 230, 210));
  handle.set_sprite(hud::kDiscSprite);
  // The handle lets pointers through, so a touch on it lands on the back, the object that carries
  // the Joystick.
  handle.set_raycastTarget(false);
  Joystick* joystick = back.gameObject().AddComponent<Joystick>();
  joystick->handle = Ref<RectTransform>(&RectTransform::Of(handle.gameObject()));
  return *joystick;
}

// The menu, map, quit and (never shown) chat buttons, right of the bars.
void BuildTopButtons(GameUI& ui, Transform& root) {
  // The callbacks copy this pointer, not the local reference. The buttons are descendants of the
  // panel that owns the GameUI, so the two belong to one hierarchy.
  GameUI* u = &ui;
  // Centres are 74 apart for discs of 64, leaving gaps of 10. The first disc begins at 328 - 32 =
  // 296, past the bars, which end at 20 + 260 = 280.
  auto at = [](float x) { return Disc(kTopLeft, {x, -48.0f}, 64.0f); };
  ui.menuButton =
      Ref<Button>(&AddRoundButton("MenuButton", root, at(328.0f), "菜单", kGrey, [u] { u->MenuPressed(); }));
  ui.miniMapButton =
      Ref<Button>(&AddRoundButton("MiniMapButton", root, at(402.0f), "地图", kGrey, [u] { u->MiniMapPressed(); }));
  // Gets no click action yet, because the GameQuit it opens is created later; BuildHud adds the
  // handler then.
  ui.gameQuitButton = Ref<Button>(&AddRoundButton("QuitButton", root, at(476.0f), "退出", kQuit, nullptr));
  ui.chatButton = Hidden(AddRoundButton("ChatButton", root, at(550.0f), "聊天", kGrey, [u] { u->ChatPressed(); }));
}

// The spells in a row beside the joystick (upright: above it), in the order the shop sells them.
void BuildSpellRow(GameUI& ui, Transform& root) {
  // The joystick disc reaches x = 150 + 110 = 260. The first spell is centred at 280 + 30 = 310,
  // so its left edge stands 20 units clear of it.
  constexpr float kSize = 60.0f, kGap = 6.0f, kFirst = 280.0f + kSize * 0.5f;
  GameUI* u = &ui;
  int i = 0;
  for (const SpellOffer& offer : SpellShopOffers()) {
    // Copied out of the offer so the callback holds its own value after the loop has moved on.
    const MagicType type = offer.type;
    // The counter advances inside this expression, so code further down the loop body has to use i
    // - 1 for the same spell.
    const Vector2 centre{kFirst + (kSize + kGap) * static_cast<float>(i++), 16.0f + kSize * 0.5f};
    // The object name is "Spell" plus the type name without its first character. The type name
    // must not be empty, since substr(1) throws on an empty string.
    Button& b = AddRoundButton(std::string("Spell") + std::string(MagicTypeName(type)).substr(1), root,
                               Disc(kBottomLeft, centre, kSize), offer.label, kSpell,
                               [u, type] { u->MagicSpellPressed(type); });
    // Upright the row starts near the left edge: the first centre is 20 + 30 = 50 and the second
    // 50 + 66 = 116, at a fixed height of 420, above the joystick's top at 260.
    const float upright = 20.0f + kSize * 0.5f + (kSize + kGap) * static_cast<float>(i - 1);
    PortraitPlace(b.gameObject(), Disc(kBottomLeft, {upright, 420.0f}, kSize));
    // SpellButton gives the address of the reference kept for this type, so one loop can fill
    // separate fields. Offers and slots are matched by type, not by position.
    if (Ref<Button>* slot = ui.SpellButton(type)) *slot = Hidden(b);
  }
}

void BuildActionButtons(GameUI& ui, Transform& root) {
  GameUI* u = &ui;
  // Arguments are the centre's offset from the bottom right corner and the diameter. Attack at
  // (-118, 118) with 150 keeps its edge 118 - 75 = 43 units from both screen sides.
  auto at = [](float x, float y, float d) { return Disc(kBottomRight, {x, y}, d); };
  ui.attackButton = Ref<Button>(
      &AddRoundButton("AttackButton", root, at(-118, 118, 150), "攻击", kAttack, [u] { u->AttackPressed(); }));
  ui.jumpButton =
      Ref<Button>(&AddRoundButton("JumpButton", root, at(-276, 66, 96), "跳跃", kMove, [u] { u->JumpPressed(); }));
  // A hold button, because running has to end when the finger lifts: press and release call
  // separate methods. Fly, eat and drink work the same way.
  ui.runButton = Ref<Button>(&AddHoldButton(
      "RunButton", root, at(-66, 276, 96), "冲刺", kRun, [u] { u->DoubleRunPressed(); },
      [u] { u->DoubleRunReleased(); }));
  ui.flyButton = Hidden(AddHoldButton(
      "FlyButton", root, at(-244, 224, 84), "高飞", kMove, [u] { u->FlyPressed(); }, [u] { u->FlyReleased(); }));
  ui.callButton =
      Hidden(AddRoundButton("CallButton", root, at(-410, 66, 84), "召唤", kCall, [u] { u->CallPressed(); }));
  // Must be stored before the eat bar is built, because the bar's track takes this button's
  // transform as its parent.
  ui.eatButton = Hidden(AddHoldButton(
      "EatButton", root, at(-380, 190, 96), "进食", kFood, [u] { u->EatButtonPressed(); },
      [u] { u->EatButtonReleased(); }));
  // The eat bar hangs under the eat button, so it shows and hides with it.
  Image& eatTrack =
      AddImage("EatBarTrack", &ui.eatButton->transform(), {{0.5f, 0.0f}, {0.0f, -14.0f}, {90.0f, 10.0f}}, kPanel);
  eatTrack.set_raycastTarget(false);
  Image& eatBar = AddImage("EatBar", &eatTrack.transform(), {}, kGold);
  RectTransform::Of(eatBar.gameObject()).Stretch(1, 1, 1, 1);
  eatBar.set_type(ImageType::kFilled);
  eatBar.set_fillAmount(0.0f);
  eatBar.set_raycastTarget(false);
  ui.eatProgressBar = Ref<Image>(&eatBar);
  // Sits above the eat button with room for both at once: the centres are 110 apart and the radii
  // add up to 42 + 48 = 90, leaving 20.
  ui.drinkButton = Hidden(AddHoldButton(
      "DrinkButton", root, at(-380, 300, 84), "喝水", kWater, [u] { u->DrinkButtonPressed(); },
      [u] { u->DrinkButtonReleased(); }));
  // Pick-up and drop share a place: carrying swaps one for the other. Upright, clear of the joystick.
  ui.pickUpButton = Hidden(Portrait(
      AddRoundButton("PickUpButton", root, at(-500, 190, 84), "拿起", kCarry, [u] { u->PickUpPressed(); }),
      at(-250, 340, 84)));
  ui.dropButton = Hidden(Portrait(
      AddRoundButton("DropButton", root, at(-500, 190, 84), "放下", kCarry, [u] { u->DropDownPressed(); }),
      at(-250, 340, 84)));
}

// Parents the panel to the canvas rather than the HUD, and returns it with its four labels
// inactive. Whoever shows a message must activate the label as well as set its text.
UIMessagesPanel& BuildMessages(Transform& canvas) {
  GameObject& panel = FullPanel("MessagesPanel", &canvas);
  UIMessagesPanel* messages = panel.AddComponent<UIMessagesPanel>();
  Transform& mt = panel.transform();
  const Vector2 top{0.5f, 1.0f};
  // Upright, below the status under the minimap and above the spells.
  messages->instructionsText = Ref<Text>(&Portrait(
      AddText("InstructionsText", &mt, {top, {0.0f, -92.0f}, {760.0f, 36.0f}}, "", 26), {top, {0.0f, -330.0f}, {680.0f, 36.0f}}));
  messages->messageText = Ref<Text>(&Portrait(AddText("MessageText", &mt, {top, {0.0f, -134.0f}, {900.0f, 100.0f}}, "", 40,
                                                      TextAnchor::kMiddleCenter, Color::FromBytes(255, 240, 200)),
                                              {top, {0.0f, -372.0f}, {680.0f, 100.0f}}));
  messages->helpText = Ref<Text>(&Portrait(AddText("HelpText", &mt, {top, {0.0f, -240.0f}, {760.0f, 60.0f}}, "", 30),
                                           {top, {0.0f, -480.0f}, {680.0f, 60.0f}}));
  messages->adShowText = Ref<Text>(&Portrait(AddText("AdText", &mt, {{0.5f, 0.0f}, {0.0f, 84.0f}, {700.0f, 36.0f}}, "", 22),
                                             {{0.5f, 0.0f}, {0.0f, 470.0f}, {680.0f, 36.0f}}));
  for (Text* t : {messages->messageText.get(), messages->helpText.get(), messages->adShowText.get(),
                  messages->instructionsText.get()}) {
    // Long messages break into lines and, if need be, shrink to their box.
    t->set_resizeTextForBestFit(true);
    t->bestFitMinSize = 18;
    // The upper limit is the size the label was created with, so a short message keeps its
    // designed size: 40 for messages, 30 for help, 26 for instructions and 22 for the ad text.
    // This loop has to run after the four labels exist.
    t->bestFitMaxSize = t->fontSize();
    t->gameObject().SetActive(false);
  }
  return *messages;
}

}  // namespace

HudParts BuildHud(Transform& canvas) {
  // Comes first because the round widgets refer to the disc sprite by name, and this call
  // registers that name.
  hud::EnsureDiscSprite(canvas.gameObject().engine());
  HudParts parts;
  GameObject& hud = FullPanel("GameUI", &canvas);
  GameUI* ui = hud.AddComponent<GameUI>();
  parts.gameUI = ui;
  // The controls live one level down, so the HUD's popups can block them without blocking themselves.
  GameObject& controls = FullPanel("Controls", &hud.transform());
  // Lives on the controls panel and is handed to both popups below, so what it governs is the
  // controls and not the popups' own buttons.
  ModalGroup* modal = controls.AddComponent<ModalGroup>();
  ui->modalGroup = Ref<ModalGroup>(modal);
  Transform& root = controls.transform();

  BuildBars(*ui, root);
  BuildStatus(*ui, root);
  parts.miniMap = &BuildMiniMap(root, canvas);
  ui->inGameMiniMapCanvasObj = Ref<GameObject>(parts.miniMap);
  parts.joystick = &BuildJoystick(root);
  BuildTopButtons(*ui, root);
  BuildSpellRow(*ui, root);
  BuildActionButtons(*ui, root);

  TwoButtonPopup& question = BuildTwoButtonPopup(hud.transform(), modal);
  ui->twoButtonPopup = Ref<TwoButtonPopup>(&question);
  TwoButtonPopup& exitQuestion = BuildTwoButtonPopup(hud.transform(), modal);
  // Both popups come from the same builder, so this one is renamed to tell it from the general
  // question.
  exitQuestion.gameObject().set_name("QuitPopup");
  GameQuit* quit = exitQuestion.gameObject().AddComponent<GameQuit>();
  quit->exitPopup = Ref<TwoButtonPopup>(&exitQuestion);
  ui->gameQuitPopup = Ref<GameQuit>(quit);
  // Completes the quit button, which was created without an action. The callback keeps a plain
  // pointer to the GameQuit, a component on a popup under the same HUD panel.
  ui->gameQuitButton->onClick.Add([quit] { quit->ShowPopup(); });
  parts.gameQuit = quit;

  // Messages are kept outside the HUD panel so they show over the menu too.
  UIMessagesPanel& messages = BuildMessages(canvas);
  ui->messagesPanel = Ref<UIMessagesPanel>(&messages);
  parts.messages = &messages;
  // Done last, when the widgets are in place. It switches off the HUD with its controls and
  // popups, but not the message panel, which is a sibling.
  hud.SetActive(false);
  return parts;
}

}  // namespace wk::content
