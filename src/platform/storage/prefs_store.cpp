/*
 * Typed getters over the virtual Read, which answer with the default both for an absent key and
 * for a value of another type.
 */
#include "platform/storage/prefs_store.h"

namespace wk {

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const PrefsValue* v = Read(key);
  // Nothing is converted: GetInt on a key holding 2.0f returns defaultValue, not 2.
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const PrefsValue* v = Read(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefsValue* v = Read(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

}  // namespace wk
