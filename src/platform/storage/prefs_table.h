#pragma once
// The in-memory table of preference values that every store reads from.
#include <map>
#include <string>
#include <string_view>

#include "platform/storage/prefs_store.h"

namespace wk {

class PrefsTable {
 public:
  using Map = std::map<std::string, PrefsValue, std::less<>>;

  void Set(std::string_view key, PrefsValue value);
  const PrefsValue* Find(std::string_view key) const;
  void Erase(std::string_view key);
  void Clear() { values_.clear(); }
  const Map& values() const { return values_; }

 private:
  Map values_;
};

}  // namespace wk
