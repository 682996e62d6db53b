#pragma once
// SoundManager: the one audio service of a scene. It owns the background music and the
// interface and event sounds, offers one operation per sound role, and tells every component
// that plays its own sounds when the sound-effects volume changes (AdjustVolume).
//
// Every source it makes sits on the main camera (the object tagged "MainCamera"; without one, on
// the manager's own object), flat (not positioned), with linear roll-off. At Start it loads the
// menu music ("Sounds/Menu-Music") and the call clips ("Sounds/Call", ordered by the number after
// "Player-Call-Sound_") when they are registered, builds its long-lived sources at the stored
// volumes, and plays the menu music. The other clips are fields the scene sets
// (content::WireSoundManager does it from the registered clips); a missing clip or a missing
// source skips the sound.
//
//   auto* sounds = go->AddComponent<SoundManager>();
//   sounds->levelUpClip = resources.Load<AudioClip>("Sounds/Events/LevelUp");
//   ...
//   sounds->PlayLevelUpSound();             // a temporary source, gone after the clip's length
//   auto token = sounds->AdjustVolume.Add([this](float v) { mySource->set_volume(v); });
//   sounds->AdjustVolume.Remove(token);      // at teardown
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/events/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace wk {

class GameObject;

class SoundManager : public Behaviour {
 public:
  using Clip = std::shared_ptr<const AudioClip>;
  // A listener of AdjustVolume: receives the new sound-effects volume.
  using SoundDelegate = std::function<void(float)>;

  static constexpr const char* kMenuMusicPath = "Sounds/Menu-Music";
  static constexpr const char* kCallClipsFolder = "Sounds/Call";
  static constexpr const char* kCallClipPrefix = "Player-Call-Sound_";
  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr float kWinSoundLoops = 3.0f;  // the game-won jingle plays three times over

  // The sources built at Start, in the order they are created.
  enum class LongLivedSource {
    kEat,
    kLowEnergy,
    kTask,
    kLogTouch,
    kDrink,
    kBackground,
    kBossAttack,
    kMushroom,
    kInvincibility,
    kHealthRecharge,
    kCall,
    kClanFound,
    kButton,
    kQuest,
    kFoodEaten,
    kNewQuest,
    kNewItemPurchase,
    kCount
  };

  // ---- Clips by role
  std::vector<Clip> dayBackgroundClips;
  Clip nightBackgroundClip, caveClip, menuBackgroundClip;

  Clip battleStartClip, gameOverClip, bossClip, levelUpClip, bossDefeatClip, clanBossDefeatClip;
  Clip allBossesDefeatClip, allSuperBossesDefeatClip, gameWonClip;

  Clip eatClip, lowEnergyClip, taskClip, logTouchClip, drinkClip, bossAttackClip, mushroomClip;
  Clip invincibilityClip, healthRechargeClip;

  std::vector<Clip> callClips;
  Clip clanCallClip;

  Clip clanFoundClip, partCompleteClip, invasionClip, buttonClip, questClip, foodEatenClip, newQuestClip;
  Clip newItemPurchaseClip, storyPart1CompleteClip, cubBornClip, ambushClip, cubPlayClip;

  Clip otherMagicItemClip, bookClip, potionClip, nymphClip, craftButtonClip, gemFoundClip, chestClip, wizardClip;

  Clip multiplayerWinClip, multiplayerLoseClip, multiplayerKillClip, upgradeClip, touchQuestionMarkClip;
  Clip healthRefillClip, magicPurchaseClip;

  // ---- Sources and state
  // Scene-set sources that belong to the music group (volume, mute).
  std::vector<Ref<AudioSource>> extraBackgroundSources;
  bool isDay = true;

  // Raised by ApplyVolume with the sound-effects volume.
  Event<float> AdjustVolume;

  const OperationTable& Operations() const override;

  // ---- Sources
  // A new source on the main camera: the clip, not playing on awake, linear roll-off, no loop,
  // the volume. nullptr when there is no object to put it on.
  AudioSource* GetAudioSource(Clip clip, float volume);
  // Plays the clip once on a new source at the sound-effects volume; the source is destroyed
  // after the clip's length. nullptr (and nothing played) without a clip.
  AudioSource* PlayTempSource(Clip clip);
  AudioSource* source(LongLivedSource which) const;  // nullptr before Start
  AudioSource* backgroundSource() const { return source(LongLivedSource::kBackground); }
  AudioSource* winSource() const { return winSource_.get(); }

  // ---- Volume
  void ApplyVolume();
  void AdjustBackgroundVolume(float v);
  void MuteBackgroundSource(bool mute);

  // ---- Music
  void SetIsDayTime(bool day) { isDay = day; }
  void PlayGameBackgroundSound();
  void PlayNormalBackgroundSound() { PlayGameBackgroundSound(); }
  void PlayCaveSound();
  void PlayMenuBackgroundSound();
  void StopBackgroundMusic();

  // ---- Long-lived sources
  void PlayEatSound();
  void PlayLowEnergySound();
  void PlayLogTouchSound();
  void PlayDrinkSound();
  void StopDrinkSound();
  void PlayBossAttackSound();
  void PlayMushroomSound();
  void PlayInvincibilitySound();
  void PlayHealthRechargeSound();
  void PlayClanFoundSound();
  void PlayButtonClickSound();
  void PlayQuestSound();
  void PlayFoodEatenSound();
  void PlayNewQuestSound();
  void PlayNewItemPurchaseSound();
  // Puts `clip` on the task source first when one is given.
  void PlayTaskSound(Clip clip = nullptr);
  void PlayCallSound();

  // ---- Temporary sources
  void PlayBattleStartSound();
  void PlayGameOverSound();
  void PlayBossSound();
  void PlayLevelUpSound();
  void PlayMultiplayerKillSound();
  void PlayBossDefeatSound();
  void PlayClanBossDefeatSound();
  void PlayAllClanBossesDefeatSound();
  void PlayAllBossesDefeatSound();
  void PlayAllSuperBossesDefeatSound();
  void PlayPartCompleteSound();
  void PlayInvasionSound();
  void PlayStoryPart1CompleteSound();
  void PlayCubBornSound();
  void PlayAmbushSound();
  void PlayCubPlaySound();
  void PlayOtherMagicItemSound();
  void PlayBookSound();
  void PlayPotionSound();
  void PlayChestSound();
  void PlayNymphSound();
  void PlayCraftSound();
  void PlayGemFoundSound();
  void PlayWizardSound();
  void PlayUpgradeSound();
  void PlayTouchQuestionMarkSound();
  void PlayHealthRefillSound();
  void PlayMagicPurchaseSound();
  void PlayCustomSound(Clip clip);
  void PlayMultiplayerGameOverSound(bool hasWon);

  // ---- The game-won jingle: looping, stopped after three passes
  void PlayGameWonSound();
  void StopWinSound();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  GameObject* AudioHost();
  void LoadResourceClips();
  void CreateLongLivedSources();
  void PlayLongLived(LongLivedSource which);
  void PlayBackgroundClip(const Clip& clip);
  template <typename F>
  void ForEachBackgroundSource(F&& f);

  Ref<GameObject> audioHost_;
  std::array<Ref<AudioSource>, static_cast<size_t>(LongLivedSource::kCount)> sources_;
  Ref<AudioSource> winSource_;
};

}  // namespace wk
