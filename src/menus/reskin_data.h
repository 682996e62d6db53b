#pragma once
// One creature variant of the build: names, texts, store identifiers and tuning values.
#include <string>
#include <vector>

#include "common/constants.h"
#include "enemies/wave_data.h"

namespace wk {

struct StoreData {
  std::string bundleId;
  std::string appId;  // only the iOS store has one
};

struct ReskinData {
  ReskinGameType skin = ReskinGameType::Amberfall;
  std::string appName;
  std::string mainCharacterName;  // the creature's display name in HUD messages
  std::string gameTitleMenu;
  std::string sharingMessage;
  std::string multiplayerAppId;
  int maxOnlineKills = 8;
  std::string facebookId;
  std::string likeUsAddress;         // the maker's social-network page the like button opens
  std::string editorModelTemplate;   // resource path of the character editor's model
  std::string mainTextureProperty = "_MainTex";
  float characterEditorLightItensity = 0.2f;
  int bonus2XTimeInMinutes = 10;
  float newMagicYAddValue = 0.5f;
  float extraLightIntensity = 0.0f;
  float enemyHealthMult = 1.8f;
  StoreData iOSData;
  StoreData googlePlayData;
  StoreData amazonData;
  std::vector<WaveGroup> waveGroups;  // battles levels 1..12
};

}  // namespace wk
