#include "content/ui/hud_builder.h"

#include "content/ui/ui_builder.h"
#include "gameflow/game_ui.h"
#include "gameflow/hx_slider.h"
#include "gameflow/ui_messages_panel.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"

namespace wk::content {
namespace {

const Color kBarBack = Color::FromBytes(20, 24, 28, 170);
const Color kButton = Color::FromBytes(35, 45, 55, 200);

// A bar: a dark back with a filled image on top.
Image& AddBar(const std::string& name, Transform& parent, float y, Color fill) {
  Place place{{0.0f, 1.0f}, {20.0f, y}, {260.0f, 22.0f}};
  Image& back = AddImage(name + "Back", &parent, place, kBarBack);
  Image& bar = AddImage(name, &back.transform(), {{0.0f, 0.5f}, {2.0f, 0.0f}, {256.0f, 18.0f}}, fill);
  bar.set_type(ImageType::kFilled);
  bar.set_fillMethod(FillMethod::kHorizontal);
  bar.set_raycastTarget(false);
  return bar;
}

HxSlider& AddValueBar(const std::string& name, Transform& parent, float y, Color fill) {
  Image& bar = AddBar(name, parent, y, fill);
  HxSlider* slider = bar.gameObject().AddComponent<HxSlider>();
  slider->progressBar = Ref<Image>(&bar);
  return *slider;
}

Button& AddHidden(Button& b) {
  b.gameObject().SetActive(false);
  return b;
}

}  // namespace

HudParts BuildHud(Transform& canvas) {
  HudParts parts;
  GameObject& hud = FullPanel("GameUI", &canvas);
  GameUI* ui = hud.AddComponent<GameUI>();
  parts.gameUI = ui;
  Transform& root = hud.transform();

  ui->healthSlider = Ref<HxSlider>(&AddValueBar("HealthBar", root, -20.0f, Color::FromBytes(214, 64, 58)));
  ui->hungerSlider = Ref<HxSlider>(&AddValueBar("HungerBar", root, -48.0f, Color::FromBytes(230, 150, 40)));
  ui->thirstSlider = Ref<HxSlider>(&AddValueBar("WaterBar", root, -76.0f, Color::FromBytes(60, 140, 230)));
  Image& stamina = AddBar("StaminaBar", root, -104.0f, Color::FromBytes(90, 200, 90));
  ui->staminaSlider = Ref<Image>(&stamina);

  // Points and level, top right.
  Image& levelBack = AddImage("LevelBack", &root, {{1.0f, 1.0f}, {-20.0f, -20.0f}, {300.0f, 74.0f}}, kBarBack);
  Text& level = AddText("LevelText", &levelBack.transform(), {{0.0f, 0.5f}, {10.0f, 0.0f}, {60.0f, 60.0f}}, "0", 34);
  ui->levelTexts.push_back(Ref<Text>(&level));
  ui->currencyText = Ref<Text>(&AddText("CurrencyText", &levelBack.transform(), {{1.0f, 1.0f}, {-10.0f, -6.0f}, {220.0f, 28.0f}},
                                        "0/1000", 20, TextAnchor::kMiddleRight));
  Image& progress = AddImage("LevelProgress", &levelBack.transform(), {{1.0f, 0.0f}, {-10.0f, 10.0f}, {220.0f, 10.0f}},
                             Color::FromBytes(250, 210, 60));
  progress.set_type(ImageType::kFilled);
  progress.set_fillAmount(0.0f);
  ui->levelProgressSlider = Ref<Image>(&progress);
  ui->pointsCollectedUI = Ref<Text>(&AddText("PointsCollected", &root, {{1.0f, 1.0f}, {-20.0f, -100.0f}, {300.0f, 28.0f}},
                                             "冒险点: 0", 20, TextAnchor::kMiddleRight));
  Text& score = AddText("ScoreText", &root, {{1.0f, 1.0f}, {-20.0f, -130.0f}, {300.0f, 28.0f}}, "", 20,
                        TextAnchor::kMiddleRight);
  score.gameObject().SetActive(false);
  ui->scoreText = Ref<Text>(&score);
  Text& time = AddText("TimeText", &root, {{0.5f, 1.0f}, {0.0f, -20.0f}, {200.0f, 40.0f}}, "", 30);
  time.gameObject().SetActive(false);
  ui->timeText = Ref<Text>(&time);

  // Joystick, bottom left.
  Image& stickBack = AddImage("Joystick", &root, {{0.0f, 0.0f}, {60.0f, 60.0f}, {220.0f, 220.0f}}, kBarBack);
  Image& handle = AddImage("Handle", &stickBack.transform(), {{0.5f, 0.5f}, {}, {90.0f, 90.0f}}, Color::FromBytes(230, 230, 230, 200));
  handle.set_raycastTarget(false);
  Joystick* joystick = stickBack.gameObject().AddComponent<Joystick>();
  joystick->handle = Ref<RectTransform>(&RectTransform::Of(handle.gameObject()));
  parts.joystick = joystick;

  // Action buttons, bottom right.
  ui->gameQuitButton = Ref<Button>(&AddButton("QuitButton", &root, {{0.0f, 1.0f}, {20.0f, -140.0f}, {70.0f, 40.0f}}, "退出", kButton));
  ui->drinkButton = Ref<Button>(&AddHidden(AddButton("DrinkButton", &root, {{1.0f, 0.0f}, {-320.0f, 40.0f}, {110.0f, 110.0f}}, "喝", kButton)));
  ui->eatButton = Ref<Button>(&AddHidden(AddButton("EatButton", &root, {{1.0f, 0.0f}, {-320.0f, 160.0f}, {110.0f, 110.0f}}, "吃", kButton)));
  ui->pickUpButton = Ref<Button>(&AddHidden(AddButton("PickUpButton", &root, {{1.0f, 0.0f}, {-440.0f, 160.0f}, {110.0f, 110.0f}}, "拿", kButton)));
  ui->dropButton = Ref<Button>(&AddHidden(AddButton("DropButton", &root, {{1.0f, 0.0f}, {-440.0f, 40.0f}, {110.0f, 110.0f}}, "放", kButton)));
  ui->callButton = Ref<Button>(&AddHidden(AddButton("CallButton", &root, {{1.0f, 0.0f}, {-200.0f, 280.0f}, {100.0f, 100.0f}}, "召唤", kButton)));

  // Messages, top centre (kept outside the HUD panel so they show over the menu too).
  GameObject& panel = FullPanel("MessagesPanel", &canvas);
  UIMessagesPanel* messages = panel.AddComponent<UIMessagesPanel>();
  Transform& mt = panel.transform();
  messages->messageText = Ref<Text>(&AddText("MessageText", &mt, {{0.5f, 1.0f}, {0.0f, -120.0f}, {900.0f, 110.0f}}, "", 40,
                                             TextAnchor::kMiddleCenter, Color::FromBytes(255, 240, 200)));
  messages->helpText = Ref<Text>(&AddText("HelpText", &mt, {{0.5f, 1.0f}, {0.0f, -240.0f}, {800.0f, 60.0f}}, "", 30));
  messages->adShowText = Ref<Text>(&AddText("AdText", &mt, {{0.5f, 0.0f}, {0.0f, 20.0f}, {800.0f, 40.0f}}, "", 22));
  messages->instructionsText =
      Ref<Text>(&AddText("InstructionsText", &mt, {{0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 40.0f}}, "", 26));
  for (Text* t : {messages->messageText.get(), messages->helpText.get(), messages->adShowText.get(),
                  messages->instructionsText.get()}) {
    t->gameObject().SetActive(false);
  }
  ui->messagesPanel = Ref<UIMessagesPanel>(messages);
  parts.messages = messages;
  hud.SetActive(false);
  return parts;
}

}  // namespace wk::content
