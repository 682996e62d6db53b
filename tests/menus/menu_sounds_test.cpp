// The menu's sounds go through the run's sound manager, and only inside a run.
#include <memory>
#include <vector>

#include "camera_audio/sound_manager.h"
#include "menu_fixture.h"
#include "menus/magic_spell_button.h"
#include "persistence/controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"

namespace wk {
namespace {

// Puts a sound manager with three named clips into the run and checks which clip plays after a tap
// in the menu. The panels reach the manager through the run's services, so the constructor hands
// it over there and then runs a frame to let it build its sources. Taking the services away again
// must silence the panels.
std::shared_ptr<AudioClip> Clip(const char* name) { return AudioClip::Create(name, 1000, 1, std::vector<float>(500)); }

class MenuSoundsTest : public test::MenuTest {
 protected:
  SoundManager* sounds = nullptr;
  MenuSoundsTest() {
    engine.Build([&] {
      sounds = engine.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
      sounds->clip(Sound::kButtonClick) = Clip("button");
      sounds->clip(Sound::kUpgrade) = Clip("upgrade");
      sounds->clip(Sound::kMagicPurchase) = Clip("magicPurchase");
    });
    run->sounds = Ref<SoundManager>(sounds);
    Frames(1);  // the manager builds its sources
  }
  bool Playing(const SoundManager::Clip& clip) const {
    // Searches every source, since the manager decides which one plays a clip.
    for (AudioSource* s : engine.FindObjectsOfType<AudioSource>()) {
      if (s->clip() == clip && s->isPlaying()) return true;
    }
    return false;
  }
};

TEST_F(MenuSoundsTest, TabsClickUpgradesAndSpellPurchasesHaveTheirOwnSounds) {
  // Rules out a click left over from the setup, so the one heard next belongs to the tab.
  ASSERT_FALSE(Playing(sounds->clip(Sound::kButtonClick)));
  ShowTab(kUpgradesTab);
  EXPECT_TRUE(Playing(sounds->clip(Sound::kButtonClick)));

  Controller::UpdateCurrency(100);
  TapPath("MenuPanel/Pages/page_upgrades/AttackBuyButton");
  EXPECT_TRUE(Playing(sounds->clip(Sound::kUpgrade)));

  ShowTab(kMagicTab);
  // These points do two jobs: as earned points they raise the level that opens the spell, and as
  // held points they pay for it.
  Controller::UpdateCurrency(100'000);
  TapPath("MenuPanel/Pages/page_magic/Spell_kFireball");
  EXPECT_TRUE(Playing(sounds->clip(Sound::kMagicPurchase)));
}

TEST_F(MenuSoundsTest, OutsideARunThePanelsAreSilent) {
  // The manager and its clips still exist, so silence can only mean that the panels no longer
  // reach them.
  HandRunServices(*menu, nullptr);  // as a menu shown in a scene of its own
  ShowTab(kPointsTab);
  ASSERT_TRUE(Shown("MenuPanel/Pages/page_points")) << "the tab did switch";
  EXPECT_FALSE(Playing(sounds->clip(Sound::kButtonClick)));
}

}  // namespace
}  // namespace wk
