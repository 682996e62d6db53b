// Settings, the player's name, counters, rotating indices and the run-time texts.
#include <charconv>

#include "persistence/controller.h"
#include "persistence/controller_markers.h"
#include "platform/render/quality_settings.h"
#include "platform/storage/player_prefs.h"

namespace wk {
namespace {
using namespace controller_detail;

constexpr const char* kMusicKey = "Music";
constexpr const char* kSfxKey = "SFX";
constexpr const char* kQualityKey = "qkla-2eowpq";
constexpr const char* kUserNameKey = "NKJDkasdoasidqwowioi";
constexpr const char* kRestartCountKey = "RSdkasldlPKaldlwl;llk";
constexpr const char* kBackgroundMusicKey = "backgounrMusicIndexKey";
constexpr const char* kStartClipKey = "SCKLskdalsk";
constexpr const char* kAttackClipKey = "ACLKasldkldksl";
constexpr const char* kWiseKey = "WMKSDaspdoa-0-0-";
constexpr const char* kDayTimeKey = "dHxlwadjkasjaskjd";
constexpr const char* kPlayerAttackTypeKey = "PAalsdkasldjsa";
constexpr const char* kDeathPositionKey = "deathPosKey";
constexpr int32_t kLastDayTimePhase = 3;
constexpr int32_t kUnknownQuality = -1;

struct QualityLevel {
  int textureStep;  // 0 full resolution, 1 half, 2 quarter
  float shadowDistance;
};
// Rows are picked by the quality value itself, so their order must follow the enum, and a new
// level needs a row here as well as a wider range in IsKnownQuality.
constexpr QualityLevel kQualityLevels[] = {{0, 50.0f}, {1, 25.0f}, {2, 0.0f}};  // high, medium, low

bool IsKnownQuality(int q) { return q >= Constants::kQualityHigh && q <= Constants::kQualityLow; }

// A stored index from a build with more entries (or edited by hand) would point past the
// caller's list, so anything outside 0..count-1 starts the rotation again at 0.
int32_t StoredIndex(const char* key, int32_t count) {
  int32_t v = HxPlayerPrefs::GetInt(key);
  return v < 0 || v >= count ? 0 : v;
}

// Returns the stored index and stores the next one, back to 0 after max - 1.
int32_t Rotate(const char* key, int32_t max) {
  int32_t v = StoredIndex(key, max);
  HxPlayerPrefs::SetInt(key, v + 1 > max - 1 ? 0 : v + 1);
  return v;
}

// to_chars writes no terminating zero, so the text is appended by its end pointer. On an error the
// range is empty and nothing is added.
void AppendFloat(std::string& out, float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  out.append(buf, ec == std::errc() ? end : buf);
}

}  // namespace

// Both volumes are stored as plain floats through PlayerPrefs, without the key and value encoding
// of HxPlayerPrefs. That is why the setters ask for the flush themselves.
float Controller::GetMusicValue() { return PlayerPrefs::GetFloat(kMusicKey); }
void Controller::SetMusicValue(float volume) {
  PlayerPrefs::SetFloat(kMusicKey, volume);
  PlayerPrefs::FlushLater();
}
float Controller::GetSFXValue() { return PlayerPrefs::GetFloat(kSfxKey); }
void Controller::SetSFXValue(float volume) {
  PlayerPrefs::SetFloat(kSfxKey, volume);
  PlayerPrefs::FlushLater();
}

// Applies the level at once and then remembers it. An unknown value gets the high settings and is
// stored as -1, which GetQuality reads back as high, so the range check also guards the array
// access.
void Controller::SetQuality(int quality) {
  const QualityLevel& level = kQualityLevels[IsKnownQuality(quality) ? quality : Constants::kQualityHigh];
  QualitySettings::SetMasterTextureLimit(level.textureStep);
  QualitySettings::SetShadowDistance(level.shadowDistance);
  HxPlayerPrefs::SetInt(kQualityKey, IsKnownQuality(quality) ? quality : kUnknownQuality);
}

// Only returns the stored choice; the render settings change when SetQuality is called.
Constants::Quality Controller::GetQuality() {
  int32_t stored = HxPlayerPrefs::GetInt(kQualityKey);
  return IsKnownQuality(stored) ? static_cast<Constants::Quality>(stored) : Constants::kQualityHigh;
}

std::string Controller::GetUserName() { return PlayerPrefs::GetString(kUserNameKey); }
void Controller::SetUserName(std::string_view name) { PlayerPrefs::SetString(kUserNameKey, name); }

int32_t Controller::GetRestartCount() { return HxPlayerPrefs::GetInt(kRestartCountKey); }
// The sum is made in 64 bits and held at the largest int32_t, so the count cannot wrap to
// negative.
void Controller::UpdateRestartCount() { HxPlayerPrefs::SetInt(kRestartCountKey, Saturate(int64_t{GetRestartCount()} + 1)); }

int32_t Controller::GetBackgroundMusicIndex() { return HxPlayerPrefs::GetInt(kBackgroundMusicKey); }
void Controller::SetBackgroundMusicIndex(int32_t index) { HxPlayerPrefs::SetInt(kBackgroundMusicKey, index); }

// Despite the name, this getter moves the rotation on: each call returns the current index and
// stores the next. Call it once per clip played and keep the result.
int32_t Controller::GetStartClipIndex(int32_t maxClips) { return Rotate(kStartClipKey, maxClips); }
int32_t Controller::GetWiseIndex(int32_t maxCount) { return Rotate(kWiseKey, maxCount); }

// Follows the same sequence as Rotate, with the wrap test written the other way round: for
// maxValue 3, index 2 is followed by 0.
int32_t Controller::GetAttackClipIndex(int32_t maxValue) {
  int32_t v = StoredIndex(kAttackClipKey, maxValue);
  HxPlayerPrefs::SetInt(kAttackClipKey, v + 1 < maxValue ? v + 1 : 0);
  return v;
}

int32_t Controller::GetDayTimeValue() { return StoredIndex(kDayTimeKey, kLastDayTimePhase + 1); }
// Takes no value but advances the stored phase by one: 0, 1, 2, 3, then 0 again. GetDayTimeValue
// only reads, so the phase holds between calls.
void Controller::SetDayTimeValue() {
  int32_t v = GetDayTimeValue();
  HxPlayerPrefs::SetInt(kDayTimeKey, v >= kLastDayTimePhase ? 0 : v + 1);
}

// Any stored value other than 0 counts as 1, so the setter below, which toggles, always lands on 0
// or 1.
int32_t Controller::GetPlayerAttackType() { return HxPlayerPrefs::GetInt(kPlayerAttackTypeKey) == 0 ? 0 : 1; }
void Controller::SetPlayerAttackType() { HxPlayerPrefs::SetInt(kPlayerAttackTypeKey, GetPlayerAttackType() == 0 ? 1 : 0); }

// For x 1.5, y 0 and z -20.25 the stored text is "1.5,0,-20.25".
void Controller::SetDeathPosition(Vector3 position) {
  // "x,y,z" in the shortest form that reads back to the same floats, whatever the locale.
  std::string text;
  AppendFloat(text, position.x);
  text += ',';
  AppendFloat(text, position.y);
  text += ',';
  AppendFloat(text, position.z);
  PlayerPrefs::SetString(kDeathPositionKey, text);
}

// The texts go into members only and are not written to storage, so they must be supplied on each
// run. All seven parameters have the same type, so swapped arguments still compile; check their
// order at the call.
void Controller::SetIds(std::string_view mainCharacterName, std::string_view gameTitleOnMenu,
                        std::string_view iosBundleId, std::string_view googlePlayBundleId,
                        std::string_view amazonBundleId, std::string_view iOSAppleId, std::string_view sharingMessage) {
  mainCharacter = mainCharacterName;
  gameTitleMenu = gameTitleOnMenu;
  appleBundleId = iosBundleId;
  googlePackageName = googlePlayBundleId;
  amazonPackageName = amazonBundleId;
  appleId = iOSAppleId;
  shareMsg = sharingMessage;
}

}  // namespace wk
