// Textures, tattoos and call sounds of the player and family members, and which were bought.
#include "persistence/controller.h"
#include "persistence/controller_markers.h"

namespace wk {
namespace {
using namespace controller_detail;

constexpr const char* kTexturePrefix = "tuskdlasdklsa_";
constexpr const char* kTatooPrefix = "tatooIndexKey_";
constexpr const char* kCallSoundKey = "cSldksalksdalk";

// Appends the item to the owner's key: tattoo 5 of owner 2 gives tatooIndexKey_2_5, while
// tatooIndexKey_2 holds that owner's current choice. The underscore also keeps owner 1 with item
// 12 (1_12) apart from owner 11 with item 2 (11_2).
std::string ItemKey(std::string_view prefix, int32_t owner, int32_t item) {
  return KeyWith(prefix, owner) + "_" + std::to_string(item);
}

}  // namespace

// An owner with nothing stored reads as 0, which IsTexturePurchased counts as owned.
int32_t Controller::GetTextureIndex(int32_t familyIndex) { return HxPlayerPrefs::GetInt(KeyWith(kTexturePrefix, familyIndex)); }
void Controller::SetTextureIndex(int32_t familyIndex, int32_t texture) {
  HxPlayerPrefs::SetInt(KeyWith(kTexturePrefix, familyIndex), texture);
}
// Textures 0 and 1 are owned from the start and need no stored flag; from 2 on, the flag written
// by PurchaseTexture decides.
bool Controller::IsTexturePurchased(int32_t characterIndex, int32_t texture) {
  return texture == 0 || texture == 1 || IsFlagSet(ItemKey(kTexturePrefix, characterIndex, texture));
}
void Controller::PurchaseTexture(int32_t characterIndex, int32_t texture) {
  HxPlayerPrefs::SetInt(ItemKey(kTexturePrefix, characterIndex, texture), kUnlockedMarker);
}

int32_t Controller::GetTatooIndex(int32_t familyIndex) { return HxPlayerPrefs::GetInt(KeyWith(kTatooPrefix, familyIndex)); }
void Controller::SetTatooIndex(int32_t familyIndex, int32_t tatoo) {
  HxPlayerPrefs::SetInt(KeyWith(kTatooPrefix, familyIndex), tatoo);
}
// Only tattoo 0 comes free here, unlike textures, where 1 does too.
bool Controller::IsTatooPurchased(int32_t familyIndex, int32_t tatoo) {
  return tatoo == 0 || IsFlagSet(ItemKey(kTatooPrefix, familyIndex, tatoo));
}
void Controller::PurchaseTatoo(int32_t familyIndex, int32_t tatoo) {
  HxPlayerPrefs::SetInt(ItemKey(kTatooPrefix, familyIndex, tatoo), kUnlockedMarker);
}

int32_t Controller::GetCallSoundIndex() { return HxPlayerPrefs::GetInt(kCallSoundKey); }
void Controller::SetCallSoundIndex(int32_t sound) { HxPlayerPrefs::SetInt(kCallSoundKey, sound); }
// Call sounds have no owner, so the key is just the base key, an underscore and the sound number.
// Sound 0 is free and matches the default of GetCallSoundIndex.
bool Controller::IsCallSoundPurchased(int32_t sound) {
  return sound == 0 || IsFlagSet(std::string(kCallSoundKey) + "_" + std::to_string(sound));
}
void Controller::PurchaseCallSound(int32_t sound) {
  HxPlayerPrefs::SetInt(std::string(kCallSoundKey) + "_" + std::to_string(sound), kUnlockedMarker);
}

}  // namespace wk
