// The free-points, settings and more-games pages.
#include "content/ui/menu_pages.h"
#include "content/ui/menu_widgets.h"
#include "menus/get_points_ui.h"
#include "menus/main_page_ui.h"
#include "menus/menu_ui.h"
#include "menus/quality_button.h"
#include "menus/settings_ui.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace wk::content::menu {
namespace {

const Vector2 kCentre{0.5f, 0.5f};

// A label, a slider and its value in a row; upright, the slider goes under the label and value.
Text& VolumeRow(Transform& page, const char* name, const char* label, float y, float uprightY, Ref<Slider>& slider) {
  // In landscape the row runs along `y`: label to -370, slider from -300 to 260, value from 300.
  // That is too wide for an upright page of 700, so there the label and value move out to ±330 and
  // the slider drops 55 below them, for example from 250 to 195.
  Portrait(AddText(std::string(name) + "Label", &page, {kCentre, {-470.0f, y}, {200.0f, 50.0f}}, label, 30,
                   TextAnchor::kMiddleLeft),
           {kCentre, {-230.0f, uprightY}, {200.0f, 50.0f}});
  // The slider goes straight into the caller's field, which leaves the return value free for the
  // number's text.
  slider = Ref<Slider>(&Portrait(AddSlider(std::string(name) + "Slider", &page, {kCentre, {-20.0f, y}, {560.0f, 30.0f}}),
                                 {kCentre, {0.0f, uprightY - 55.0f}, {600.0f, 30.0f}}));
  // The text starts empty; no volume is read or written while building.
  return Portrait(AddText(std::string(name) + "Value", &page, {kCentre, {380.0f, y}, {160.0f, 50.0f}}, "", 30,
                          TextAnchor::kMiddleRight, kGold),
                  {kCentre, {250.0f, uprightY}, {160.0f, 50.0f}});
}

}  // namespace

GameObject& BuildPointsPage(Transform& parent, MenuUI& menu) {
  GameObject& page = Page("page_points", parent);
  GetPointsUI* ui = page.AddComponent<GetPointsUI>();
  ui->menuUI = Ref<MenuUI>(&menu);
  menu.getPointsUI = Ref<GetPointsUI>(ui);
  // Narrowed to 680 upright, as 720 would stick out of the 700 wide page.
  Transform& card =
      Portrait(AddCard("PointsCard", &page.transform(), {kCentre, {}, {720.0f, 400.0f}}), {kCentre, {}, {680.0f, 400.0f}})
          .transform();
  AddText("PointsLabel", &card, {{0.5f, 1.0f}, {0.0f, -24.0f}, {600.0f, 40.0f}}, "冒险点", 28,
          TextAnchor::kMiddleCenter, kMuted);
  // The "0" here and the empty offer line below are only starting texts; both are handed to the
  // page component through its fields.
  ui->totalAdventurePointsText = Ref<Text>(&AddText(
      "PointsText", &card, {{0.5f, 1.0f}, {0.0f, -70.0f}, {600.0f, 70.0f}}, "0", 56, TextAnchor::kMiddleCenter, kGold));
  ui->offerText = Ref<Text>(&AddText("OfferText", &card, {{0.5f, 0.5f}, {0.0f, -10.0f}, {600.0f, 50.0f}}, "", 32));
  AddMenuButton("WatchVideoButton", &card, {{0.5f, 0.0f}, {0.0f, 36.0f}, {340.0f, 84.0f}}, "观看视频", kOffer, 34,
                [ui] { ui->OnWatchVideoPressed(); });
  page.SetActive(false);
  return page;
}

GameObject& BuildSettingsPage(Transform& parent, MenuUI& menu) {
  GameObject& page = Page("page_settings", parent);
  Transform& t = page.transform();
  SettingsUI* settings = page.AddComponent<SettingsUI>();
  // Each call fills two fields: the slider through the reference argument and the value text
  // through the assignment. Both must name the same volume.
  settings->musicSliderText = Ref<Text>(&VolumeRow(t, "Music", "音乐", 160.0f, 250.0f, settings->musicSlider));
  settings->sfxSliderText = Ref<Text>(&VolumeRow(t, "Sfx", "音效", 80.0f, 110.0f, settings->sfxSlider));

  Portrait(AddText("QualityLabel", &t, {kCentre, {-470.0f, -10.0f}, {200.0f, 50.0f}}, "画质", 30, TextAnchor::kMiddleLeft),
           {kCentre, {-230.0f, -30.0f}, {200.0f, 50.0f}});
  // Upright, the choices sit 65 below their label, not 55 as the sliders do, because they are 64
  // tall: the label ends at -55 and the panel begins at -63.
  GameObject& choices = Panel("QualityToggles", &t, {kCentre, {-20.0f, -10.0f}, {560.0f, 64.0f}});
  PortraitPlace(choices, {kCentre, {0.0f, -95.0f}, {600.0f, 64.0f}});
  // The group sits on the panel around the toggles, while the component that holds the toggles
  // sits on the page itself.
  ToggleGroup* group = choices.AddComponent<ToggleGroup>();
  QualityButton* quality = page.AddComponent<QualityButton>();
  struct Choice {
    const char* name;
    const char* label;
    float x;
    Ref<Toggle> QualityButton::*field;
  } levels[] = {{"LowToggle", "低", -190.0f, &QualityButton::lowToggle},
                {"MediumToggle", "中", 0.0f, &QualityButton::mediumToggle},
                {"HighToggle", "高", 190.0f, &QualityButton::highToggle}};
  // Toggles 170 wide at steps of 190 leave gaps of 20 and take 550 of the panel's 560.
  for (const Choice& c : levels) {
    Toggle& toggle = AddChoice(c.name, &choices.transform(), {{0.5f, 0.5f}, {c.x, 0.0f}, {170.0f, 60.0f}}, c.label);
    // All three must join the same group to work as one choice.
    toggle.SetGroup(group);
    // The member access binds before ->*, so this writes the field of `quality` that the row
    // points to: the "LowToggle" row sets lowToggle.
    quality->*c.field = Ref<Toggle>(&toggle);
  }
  settings->qualityButton = Ref<QualityButton>(quality);

  struct Action {
    const char* name;
    const char* label;
    float x;
    void (SettingsUI::*press)();
  } actions[] = {{"ShareButton", "分享", -300.0f, &SettingsUI::OnSharePressed},
                 {"LikeButton", "点赞", 0.0f, &SettingsUI::OnLikeUsPressed},
                 {"PrivacyButton", "隐私政策", 300.0f, &SettingsUI::YinSiZhengCe}};
  for (const Action& a : actions) {
    // A copy for the handler, which outlives the local table that `a` refers to.
    auto press = a.press;
    // In landscape the three buttons span 860, more than the upright page has. There the steps
    // shrink from 300 to 300 * 230 / 300 = 230 and the width to 210, which leaves gaps of 20 and a
    // span of 670.
    Portrait(AddMenuButton(a.name, &t, {kCentre, {a.x, -130.0f}, {260.0f, 68.0f}}, a.label, kButton, 28,
                           [settings, press] { (settings->*press)(); }),
             {kCentre, {a.x * 230.0f / 300.0f, -230.0f}, {210.0f, 68.0f}});
  }
  // Passing nullptr adds no click handler. The height is only 40 because in landscape the button
  // ends at -200 - 20 = -220, exactly the lower edge of the 440 tall page.
  Button& restore = Portrait(AddMenuButton("RestorePurchasesButton", &t, {kCentre, {0.0f, -200.0f}, {260.0f, 40.0f}},
                                           "恢复购买", kButton, 22, nullptr),
                             {kCentre, {0.0f, -310.0f}, {260.0f, 40.0f}});
  // Hidden on its own, so showing the settings page does not bring it up; the settings component
  // holds the reference needed to show it.
  restore.gameObject().SetActive(false);
  settings->restorePurchasesButton = Ref<Button>(&restore);
  menu.settingsUI = Ref<SettingsUI>(settings);
  page.SetActive(false);
  return page;
}

// The main page must be built first: its component keeps the reference to this page and handles
// the button, so there is no component of this page's own.
GameObject& BuildMoreGamesPage(Transform& parent, MainPageUI& mainPage) {
  GameObject& page = Page("page_moregames", parent);
  mainPage.moreGamesObj = Ref<GameObject>(&page);
  Portrait(AddText("Empty", &page.transform(), {kCentre, {0.0f, 60.0f}, {800.0f, 60.0f}}, "暂时没有更多游戏", 34,
                   TextAnchor::kMiddleCenter, kMuted),
           {kCentre, {0.0f, 60.0f}, {640.0f, 60.0f}});
  MainPageUI* ui = &mainPage;
  // Needs no upright place, since 320 fits either page width; the text above is 800 wide and does.
  AddMenuButton("MoreGamesButton", &page.transform(), {{0.5f, 0.5f}, {0.0f, -60.0f}, {320.0f, 72.0f}}, "更多精彩",
                kButton, 30, [ui] { ui->OnMoreGamesPressed(); });
  page.SetActive(false);
  return page;
}

}  // namespace wk::content::menu
