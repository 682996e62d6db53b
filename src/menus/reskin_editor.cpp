/*
 * Copies the chosen creature variant's names, ids and tuning values into the shared settings, the
 * wave list and the game controller.
 */
#include "menus/reskin_editor.h"

#include "gameflow/game_controller.h"
#include "multiplayer/room_match_maker_settings.h"
#include "persistence/controller.h"
#include "persistence/points_multiplier_controller.h"

namespace wk {

bool ReskinEditor::Apply() {
  // Cleared first, so a failed call leaves no earlier entry marked as applied.
  applied_ = nullptr;
  ReskinData* entry = nullptr;
  for (ReskinData& d : data) {
    // The first entry with this skin wins; later duplicates are ignored.
    if (d.skin == currentSkin) {
      entry = &d;
      break;
    }
  }
  // Nothing has been written to the settings yet, so an unknown skin leaves them as they were.
  if (!entry) return false;
  Controller::SetIds(entry->mainCharacterName, entry->gameTitleMenu, entry->iOSData.bundleId,
                     entry->googlePlayData.bundleId, entry->amazonData.bundleId, entry->iOSData.appId,
                     entry->sharingMessage);
  RoomMatchMakerSettings::multiplayerAppId = entry->multiplayerAppId;
  RoomMatchMakerSettings::maxPlayerKills = entry->maxOnlineKills;
  if (battlesWaveGroups) *battlesWaveGroups = entry->waveGroups;
  if (gameController) {
    gameController->CurrentSkin = entry->skin;
    gameController->NewEffectYAddValue = entry->newMagicYAddValue;
    gameController->ExtraLightIntensity = entry->extraLightIntensity;
  }
  PointsMultiplierController::SetReskinDetails(entry->bonus2XTimeInMinutes);
  Constants::maxHealthMult = entry->enemyHealthMult;
  // The last entry's own wave groups are overwritten, unless it is the applied one.
  if (&data.back() != entry) data.back().waveGroups = entry->waveGroups;
  applied_ = entry;
  return true;
}

}  // namespace wk
