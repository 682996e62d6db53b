// SoundManager: one operation per sound role, and the table that lets them be called by name.
#include "camera_audio/sound_manager.h"

namespace wk {

using S = SoundManager::LongLivedSource;

const OperationTable& SoundManager::Operations() const {
  // Built on the first call and then shared by every manager, which is why a reference can be
  // returned. The strings are what callers use, so renaming a method does not require changing its
  // string, while changing a string breaks those who call by it. PlayTaskSound, PlayCustomSound
  // and PlayMultiplayerGameOverSound take an argument and are not listed, so they are reached only
  // by a direct call.
  static const OperationTable table = OperationTable::Of<SoundManager>({
      {"ApplyVolume", &SoundManager::ApplyVolume},
      {"PlayGameBackgroundSound", &SoundManager::PlayGameBackgroundSound},
      {"PlayNormalBackgroundSound", &SoundManager::PlayNormalBackgroundSound},
      {"PlayCaveSound", &SoundManager::PlayCaveSound},
      {"PlayMenuBackgroundSound", &SoundManager::PlayMenuBackgroundSound},
      {"StopBackgroundMusic", &SoundManager::StopBackgroundMusic},
      {"PlayEatSound", &SoundManager::PlayEatSound},
      {"PlayLowEnergySound", &SoundManager::PlayLowEnergySound},
      {"PlayLogTouchSound", &SoundManager::PlayLogTouchSound},
      {"PlayDrinkSound", &SoundManager::PlayDrinkSound},
      {"StopDrinkSound", &SoundManager::StopDrinkSound},
      {"PlayBossAttackSound", &SoundManager::PlayBossAttackSound},
      {"PlayMushroomSound", &SoundManager::PlayMushroomSound},
      {"PlayInvincibilitySound", &SoundManager::PlayInvincibilitySound},
      {"PlayHealthRechargeSound", &SoundManager::PlayHealthRechargeSound},
      {"PlayClanFoundSound", &SoundManager::PlayClanFoundSound},
      {"PlayButtonClickSound", &SoundManager::PlayButtonClickSound},
      {"PlayQuestSound", &SoundManager::PlayQuestSound},
      {"PlayFoodEatenSound", &SoundManager::PlayFoodEatenSound},
      {"PlayNewQuestSound", &SoundManager::PlayNewQuestSound},
      {"PlayNewItemPurchaseSound", &SoundManager::PlayNewItemPurchaseSound},
      {"PlayCallSound", &SoundManager::PlayCallSound},
      {"PlayBattleStartSound", &SoundManager::PlayBattleStartSound},
      {"PlayGameOverSound", &SoundManager::PlayGameOverSound},
      {"PlayBossSound", &SoundManager::PlayBossSound},
      {"PlayLevelUpSound", &SoundManager::PlayLevelUpSound},
      {"PlayMultiplayerKillSound", &SoundManager::PlayMultiplayerKillSound},
      {"PlayBossDefeatSound", &SoundManager::PlayBossDefeatSound},
      {"PlayClanBossDefeatSound", &SoundManager::PlayClanBossDefeatSound},
      {"PlayAllClanBossesDefeatSound", &SoundManager::PlayAllClanBossesDefeatSound},
      {"PlayAllBossesDefeatSound", &SoundManager::PlayAllBossesDefeatSound},
      {"PlayAllSuperBossesDefeatSound", &SoundManager::PlayAllSuperBossesDefeatSound},
      {"PlayPartCompleteSound", &SoundManager::PlayPartCompleteSound},
      {"PlayInvasionSound", &SoundManager::PlayInvasionSound},
      {"PlayStoryPart1CompleteSound", &SoundManager::PlayStoryPart1CompleteSound},
      {"PlayCubBornSound", &SoundManager::PlayCubBornSound},
      {"PlayAmbushSound", &SoundManager::PlayAmbushSound},
      {"PlayCubPlaySound", &SoundManager::PlayCubPlaySound},
      {"PlayOtherMagicItemSound", &SoundManager::PlayOtherMagicItemSound},
      {"PlayBookSound", &SoundManager::PlayBookSound},
      {"PlayPotionSound", &SoundManager::PlayPotionSound},
      {"PlayChestSound", &SoundManager::PlayChestSound},
      {"PlayNymphSound", &SoundManager::PlayNymphSound},
      {"PlayCraftSound", &SoundManager::PlayCraftSound},
      {"PlayGemFoundSound", &SoundManager::PlayGemFoundSound},
      {"PlayWizardSound", &SoundManager::PlayWizardSound},
      {"PlayUpgradeSound", &SoundManager::PlayUpgradeSound},
      {"PlayTouchQuestionMarkSound", &SoundManager::PlayTouchQuestionMarkSound},
      {"PlayHealthRefillSound", &SoundManager::PlayHealthRefillSound},
      {"PlayMagicPurchaseSound", &SoundManager::PlayMagicPurchaseSound},
      {"PlayGameWonSound", &SoundManager::PlayGameWonSound},
      {"StopWinSound", &SoundManager::StopWinSound},
  });
  return table;
}

// ---- Long-lived sources ----------------------------------------------------------------------

void SoundManager::PlayEatSound() { PlayLongLived(S::kEat); }
void SoundManager::PlayLowEnergySound() { PlayLongLived(S::kLowEnergy); }
void SoundManager::PlayLogTouchSound() { PlayLongLived(S::kLogTouch); }
// The drink role loops, so this needs a matching StopDrinkSound when the drinking ends.
void SoundManager::PlayDrinkSound() { PlayLongLived(S::kDrink); }
void SoundManager::PlayBossAttackSound() { PlayLongLived(S::kBossAttack); }
void SoundManager::PlayMushroomSound() { PlayLongLived(S::kMushroom); }
void SoundManager::PlayInvincibilitySound() { PlayLongLived(S::kInvincibility); }
// Recharge has a long-lived source of its own, whereas PlayHealthRefillSound makes a temporary one
// for a different clip.
void SoundManager::PlayHealthRechargeSound() { PlayLongLived(S::kHealthRecharge); }
void SoundManager::PlayClanFoundSound() { PlayLongLived(S::kClanFound); }
// The enumerator is kButton, the one in this group that does not repeat the operation's name.
void SoundManager::PlayButtonClickSound() { PlayLongLived(S::kButton); }
void SoundManager::PlayQuestSound() { PlayLongLived(S::kQuest); }
void SoundManager::PlayFoodEatenSound() { PlayLongLived(S::kFoodEaten); }
// Names a different source from PlayQuestSound, so the two roles do not share a clip.
void SoundManager::PlayNewQuestSound() { PlayLongLived(S::kNewQuest); }
void SoundManager::PlayNewItemPurchaseSound() { PlayLongLived(S::kNewItemPurchase); }

// Stopping leaves the source and its clip in place, ready for the next PlayDrinkSound. Without a
// source there is nothing to stop, so calling this at any time, or twice, does no harm.
void SoundManager::StopDrinkSound() {
  if (AudioSource* s = source(S::kDrink)) s->Stop();
}

// Without a task source the call does nothing and the given clip is dropped. A given clip replaces
// the one on the source and stays there: PlayTaskSound(a) followed by PlayTaskSound() plays `a`
// twice.
void SoundManager::PlayTaskSound(Clip clip) {
  AudioSource* s = source(S::kTask);
  if (!s) return;
  // The clip goes on before Play, so that the sound that starts is the new one.
  if (clip) s->set_clip(std::move(clip));
  s->Play();
}

void SoundManager::PlayCallSound() {
  AudioSource* s = source(S::kCall);
  if (!s) return;
  // Copied, not moved, so the member still holds the clip for the next call. When it is unset, the
  // source plays the clip it already has.
  if (clanCallClip) s->set_clip(clanCallClip);
  s->Play();
}

// ---- Temporary sources -----------------------------------------------------------------------

void SoundManager::PlayBattleStartSound() { PlayTempSource(battleStartClip); }
// Like the other operations in this group, this hands a shared pointer to PlayTempSource, which
// makes a new source per call. Two quick calls therefore overlap instead of cutting each other
// off, and an unset clip plays nothing. The effects volume is read when the sound starts;
// ApplyVolume does not reach a temporary source already playing.
void SoundManager::PlayGameOverSound() { PlayTempSource(gameOverClip); }
void SoundManager::PlayBossSound() { PlayTempSource(bossClip); }
void SoundManager::PlayLevelUpSound() { PlayTempSource(levelUpClip); }
void SoundManager::PlayMultiplayerKillSound() { PlayTempSource(multiplayerKillClip); }
void SoundManager::PlayBossDefeatSound() { PlayTempSource(bossDefeatClip); }
void SoundManager::PlayClanBossDefeatSound() { PlayTempSource(clanBossDefeatClip); }
// Every clan beaten and every boss beaten share one fanfare.
void SoundManager::PlayAllClanBossesDefeatSound() { PlayTempSource(allBossesDefeatClip); }
void SoundManager::PlayAllBossesDefeatSound() { PlayTempSource(allBossesDefeatClip); }
// Has a clip of its own and does not fall back to the shared fanfare: if it is unset, nothing
// plays.
void SoundManager::PlayAllSuperBossesDefeatSound() { PlayTempSource(allSuperBossesDefeatClip); }
void SoundManager::PlayPartCompleteSound() { PlayTempSource(partCompleteClip); }
void SoundManager::PlayInvasionSound() { PlayTempSource(invasionClip); }
// Uses a different clip from PlayPartCompleteSound, so setting one does not supply the other.
void SoundManager::PlayStoryPart1CompleteSound() { PlayTempSource(storyPart1CompleteClip); }
void SoundManager::PlayCubBornSound() { PlayTempSource(cubBornClip); }
void SoundManager::PlayAmbushSound() { PlayTempSource(ambushClip); }
void SoundManager::PlayCubPlaySound() { PlayTempSource(cubPlayClip); }
void SoundManager::PlayOtherMagicItemSound() { PlayTempSource(otherMagicItemClip); }
void SoundManager::PlayBookSound() { PlayTempSource(bookClip); }
void SoundManager::PlayPotionSound() { PlayTempSource(potionClip); }
void SoundManager::PlayChestSound() { PlayTempSource(chestClip); }
void SoundManager::PlayNymphSound() { PlayTempSource(nymphClip); }
void SoundManager::PlayCraftSound() { PlayTempSource(craftButtonClip); }
void SoundManager::PlayGemFoundSound() { PlayTempSource(gemFoundClip); }
void SoundManager::PlayWizardSound() { PlayTempSource(wizardClip); }
void SoundManager::PlayUpgradeSound() { PlayTempSource(upgradeClip); }
void SoundManager::PlayTouchQuestionMarkSound() { PlayTempSource(touchQuestionMarkClip); }
void SoundManager::PlayHealthRefillSound() { PlayTempSource(healthRefillClip); }
void SoundManager::PlayMagicPurchaseSound() { PlayTempSource(magicPurchaseClip); }
// Plays a clip the caller brings, for sounds that have no role. It is moved because this function
// has no further use for it; a null clip plays nothing.
void SoundManager::PlayCustomSound(Clip clip) { PlayTempSource(std::move(clip)); }

// Picks one of two clips by the result: true plays multiplayerWinClip, false multiplayerLoseClip.
// If the chosen one is unset the call is silent; the other is not used in its place.
void SoundManager::PlayMultiplayerGameOverSound(bool hasWon) {
  PlayTempSource(hasWon ? multiplayerWinClip : multiplayerLoseClip);
}

}  // namespace wk
