#pragma once
// A preference store that lives in memory only (tests, tools). Flush always succeeds.
#include "platform/storage/prefs_store.h"
#include "platform/storage/prefs_table.h"

namespace wk {

class MemoryPrefsStore final : public PrefsStore {
 public:
  const PrefsTable::Map& values() const { return table_.values(); }

 protected:
  void Write(std::string_view key, PrefsValue value) override { table_.Set(key, std::move(value)); }
  const PrefsValue* Read(std::string_view key) const override { return table_.Find(key); }
  void Erase(std::string_view key) override { table_.Erase(key); }
  void EraseAll() override { table_.Clear(); }
  bool Commit() override { return true; }

 private:
  PrefsTable table_;
};

}  // namespace wk
