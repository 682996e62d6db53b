/*
 * Keeps preference values in an ordered map whose transparent comparison finds a string_view key
 * without building a string.
 */
#include "platform/storage/prefs_table.h"

namespace wk {

void PrefsTable::Set(std::string_view key, PrefsValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

const PrefsValue* PrefsTable::Find(std::string_view key) const {
  auto it = values_.find(key);
  // Points into the map itself, so erasing the key ends it and a later Set changes what it shows.
  return it == values_.end() ? nullptr : &it->second;
}

void PrefsTable::Erase(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

}  // namespace wk
