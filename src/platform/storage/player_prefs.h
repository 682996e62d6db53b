#pragma once
// Static access to the installed preference store, for game code. The host installs one store at
// start-up (the SQLite store in the game, a memory store in tests) and uninstalls it (nullptr)
// before destroying it. Using PlayerPrefs with no store installed is a programming error and
// throws std::logic_error.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/prefs_store.h"

namespace wk {

class PlayerPrefs {
 public:
  static void Install(PrefsStore* store) { store_ = store; }
  static PrefsStore* installed() { return store_; }

  static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Flush() { return Store().Flush(); }
  static void FlushLater() { Store().FlushLater(); }

 private:
  static PrefsStore& Store();
  static inline PrefsStore* store_ = nullptr;
};

}  // namespace wk
