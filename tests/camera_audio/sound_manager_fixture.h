#pragma once
// A sound manager on its own object beside a main camera, with a short silent clip in every
// role, music volume 0.6 and sound-effects volume 0.3 stored, on the silent backend.
#include <memory>
#include <string>
#include <vector>

#include "camera_audio/sound_manager.h"
#include "persistence/controller.h"
#include "support/engine_fixture.h"
#include "support/memory_prefs.h"

namespace wk::test {

inline std::shared_ptr<AudioClip> SilentClip(const std::string& name, double seconds) {
  constexpr int kRate = 1000;  // plenty for a clip nobody listens to
  return AudioClip::Create(name, kRate, 1, std::vector<float>(static_cast<size_t>(seconds * kRate + 0.5)));
}

// Installed before the engine exists and removed after it is gone, so that teardown callbacks
// still find a store.
struct InstalledPrefs {
  ScopedMemoryPrefs prefs;
};

class SoundManagerTest : public InstalledPrefs, public EngineTest {
 protected:
  static constexpr float kMusic = 0.6f;
  static constexpr float kSfx = 0.3f;

  GameObject* camera = nullptr;
  GameObject* host = nullptr;
  SoundManager* sounds = nullptr;

  void SetUp() override {
    Controller::SetMusicValue(kMusic);
    Controller::SetSFXValue(kSfx);
    camera = engine.CreateGameObject("Main Camera");
    camera->set_tag("MainCamera");
    host = engine.CreateGameObject("Sound Manager");
    sounds = host->AddComponent<SoundManager>();
    GiveEveryRoleAClip(*sounds);
  }

  // Start runs before the manager's first frame.
  void StartManager() { Frames(1); }

  std::vector<AudioSource*> CameraSources() const { return camera->GetComponents<AudioSource>(); }

  static void GiveEveryRoleAClip(SoundManager& m) {
    int n = 0;
    // Lengths differ a little so that a clip is known by its length too.
    auto clip = [&n](const char* name) { return SilentClip(name, 0.3 + 0.01 * n++); };
    m.dayBackgroundClips = {clip("day0"), clip("day1"), clip("day2")};
    m.nightBackgroundClip = clip("night");
    m.caveClip = clip("cave");
    m.menuBackgroundClip = clip("menu");
    m.battleStartClip = clip("battleStart");
    m.gameOverClip = clip("gameOver");
    m.bossClip = clip("boss");
    m.levelUpClip = clip("levelUp");
    m.bossDefeatClip = clip("bossDefeat");
    m.clanBossDefeatClip = clip("clanBossDefeat");
    m.allBossesDefeatClip = clip("allBossesDefeat");
    m.allSuperBossesDefeatClip = clip("allSuperBossesDefeat");
    m.gameWonClip = clip("gameWon");
    m.eatClip = clip("eat");
    m.lowEnergyClip = clip("lowEnergy");
    m.taskClip = clip("task");
    m.logTouchClip = clip("logTouch");
    m.drinkClip = clip("drink");
    m.bossAttackClip = clip("bossAttack");
    m.mushroomClip = clip("mushroom");
    m.invincibilityClip = clip("invincibility");
    m.healthRechargeClip = clip("healthRecharge");
    m.callClips = {clip("call1"), clip("call2")};
    m.clanCallClip = clip("clanCall");
    m.clanFoundClip = clip("clanFound");
    m.partCompleteClip = clip("partComplete");
    m.invasionClip = clip("invasion");
    m.buttonClip = clip("button");
    m.questClip = clip("quest");
    m.foodEatenClip = clip("foodEaten");
    m.newQuestClip = clip("newQuest");
    m.newItemPurchaseClip = clip("newItemPurchase");
    m.storyPart1CompleteClip = clip("storyPart1Complete");
    m.cubBornClip = clip("cubBorn");
    m.ambushClip = clip("ambush");
    m.cubPlayClip = clip("cubPlay");
    m.otherMagicItemClip = clip("otherMagicItem");
    m.bookClip = clip("book");
    m.potionClip = clip("potion");
    m.nymphClip = clip("nymph");
    m.craftButtonClip = clip("craftButton");
    m.gemFoundClip = clip("gemFound");
    m.chestClip = clip("chest");
    m.wizardClip = clip("wizard");
    m.multiplayerWinClip = clip("multiplayerWin");
    m.multiplayerLoseClip = clip("multiplayerLose");
    m.multiplayerKillClip = clip("multiplayerKill");
    m.upgradeClip = clip("upgrade");
    m.touchQuestionMarkClip = clip("touchQuestionMark");
    m.healthRefillClip = clip("healthRefill");
    m.magicPurchaseClip = clip("magicPurchase");
  }
};

}  // namespace wk::test
