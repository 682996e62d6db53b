// The settings page: volume labels, stored values, quality toggles.
#include "menus/settings_ui.h"

#include "menus/quality_button.h"
#include "persistence/controller.h"
#include "platform/render/quality_settings.h"
#include "platform/scene/engine.h"
#include "platform/services/host_bridge.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "support/progression_fixture.h"

namespace wk {
namespace {

// Checks how the settings page turns slider values into labels, stored volumes and quality
// settings. The fixture builds the page hidden; showing it loads the stored values into the
// sliders and toggles, moving a slider changes only its label, and hiding the page writes the
// volumes back. Quality choices take effect at once, through the buttons or the toggles. A case
// that prepares stored values must therefore do so before it shows the page.
TEST(SettingsLabelTest, PercentTruncatesWithoutFloatSurprises) {
  // 0.29f is held slightly below 0.29, so widening it to double, multiplying by 100 and truncating
  // would give 28 instead of 29. The 0.999 case expects 99, which rules out plain rounding as the
  // cure.
  struct Case {
    float value;
    const char* label;
  } cases[] = {{0.456f, "45 %"}, {0.29f, "29 %"}, {0.57f, "57 %"}, {1.0f, "100 %"}, {0.0f, "0 %"}, {0.999f, "99 %"},
               {0.8f, "80 %"}};
  for (const Case& c : cases) EXPECT_EQ(SettingsUI::PercentLabel(c.value), c.label) << c.value;
}

class SettingsUITest : public test::ProgressionTest {
 protected:
  Engine engine;
  SettingsUI* settings = nullptr;
  QualityButton* quality = nullptr;
  Slider* music = nullptr;
  Slider* sfx = nullptr;
  Text* musicText = nullptr;
  Toggle* low = nullptr;
  Toggle* medium = nullptr;
  Toggle* high = nullptr;

  SettingsUITest() {
    // Runs before the page exists, so the stored defaults are there when a test first shows it.
    Controller::Init();  // first run: music 0.8, sound effects 1.0
    engine.Build([&] {
      GameObject* page = engine.CreateGameObject("Settings");
      // The page stays inactive while its parts are added and wired, so nothing is read from
      // storage until a test calls Show.
      page->SetActive(false);
      auto slider = [&](const char* name) { return engine.CreateGameObject(name, &page->transform())->AddComponent<Slider>(); };
      music = slider("Music");
      sfx = slider("SFX");
      musicText = engine.CreateGameObject("MusicText", &page->transform())->AddComponent<Text>();
      auto* group = engine.CreateGameObject("Group", &page->transform())->AddComponent<ToggleGroup>();
      auto toggle = [&](const char* name) {
        Toggle* t = engine.CreateGameObject(name, &page->transform())->AddComponent<Toggle>();
        // The shared group makes the three toggles exclusive: turning one on turns the others off.
        t->SetGroup(group);
        return t;
      };
      low = toggle("Low");
      medium = toggle("Medium");
      high = toggle("High");
      // Both components sit on the page object itself, so one SetActive call shows or hides them
      // together.
      quality = page->AddComponent<QualityButton>();
      quality->lowToggle = Ref<Toggle>(low);
      quality->mediumToggle = Ref<Toggle>(medium);
      quality->highToggle = Ref<Toggle>(high);
      settings = page->AddComponent<SettingsUI>();
      settings->musicSlider = Ref<Slider>(music);
      settings->sfxSlider = Ref<Slider>(sfx);
      settings->musicSliderText = Ref<Text>(musicText);
      settings->qualityButton = Ref<QualityButton>(quality);
    });
  }
  void Show(bool on) {
    settings->gameObject().SetActive(on);
    // One frame at 60 per second lets the components react to the change before the test looks.
    engine.Frame(1.0 / 60.0);
  }
};

TEST_F(SettingsUITest, ShowingReadsTheStoredVolumesAndQuality) {
  // Stored before showing, because the page picks up the quality when it appears.
  Controller::SetQuality(Constants::kQualityMedium);
  Show(true);
  EXPECT_FLOAT_EQ(music->value(), 0.8f);
  EXPECT_FLOAT_EQ(sfx->value(), 1.0f);
  EXPECT_EQ(musicText->text(), "80 %");
  EXPECT_TRUE(medium->isOn());
  EXPECT_FALSE(high->isOn());
}

TEST_F(SettingsUITest, MovingASliderUpdatesItsLabelAndHidingStoresTheValues) {
  Show(true);
  // 0.456 is 45.6 percent, and the label cuts it to 45 while the slider keeps the full value, as
  // the stored 0.456 below shows.
  music->set_value(0.456f);
  EXPECT_EQ(musicText->text(), "45 %");
  sfx->set_value(0.25f);
  EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 0.8f) << "stored only when the page hides";
  Show(false);
  EXPECT_FLOAT_EQ(Controller::GetMusicValue(), 0.456f);
  EXPECT_FLOAT_EQ(Controller::GetSFXValue(), 0.25f);
}

TEST_F(SettingsUITest, QualityButtonsStoreAndApplyTheTable) {
  Show(true);
  // Drops whatever was recorded while the page opened, so the single call expected below comes
  // from the press.
  HostBridge::ClearCalls();
  quality->LowPressed();
  EXPECT_EQ(Controller::GetQuality(), Constants::kQualityLow);
  EXPECT_EQ(QualitySettings::masterTextureLimit(), 2);
  EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 0.0f);
  EXPECT_TRUE(low->isOn());
  EXPECT_FALSE(high->isOn());
  EXPECT_EQ(HostBridge::calls(), std::vector<std::string>{"ShowAD"}) << "the interstitial chance";
  // This applies a quality without going through a button, so the texture limit and shadow
  // distance change while the number of recorded calls stays at 1.
  quality->ChangeQualitySettings(Constants::kQualityMedium);
  EXPECT_EQ(QualitySettings::masterTextureLimit(), 1);
  EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 25.0f);
  EXPECT_EQ(HostBridge::calls().size(), 1u) << "no ad without a press";
}

TEST_F(SettingsUITest, ClickingAToggleChoosesItsQuality) {
  Show(true);
  // Goes through the toggle's own change event instead of calling a press method, which shows that
  // the page listens to its toggles.
  medium->SetIsOn(true);
  EXPECT_EQ(Controller::GetQuality(), Constants::kQualityMedium);
  EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 25.0f);
}

TEST_F(SettingsUITest, ShareSendsTheMessageWithTheStoreAddress) {
  // The ids are given by position: the fourth is the package name that ends the store address, the
  // last is the message that opens the shared text.
  Controller::SetIds("狼", "", "", "com.wildkin.test", "", "", "来玩吧");
  HostBridge::ClearCalls();
  settings->OnSharePressed();
  ASSERT_EQ(HostBridge::calls().size(), 1u);
  EXPECT_EQ(HostBridge::calls()[0], "Share:来玩吧 https://play.google.com/store/apps/details?id=com.wildkin.test");
}

}  // namespace
}  // namespace wk
