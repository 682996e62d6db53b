#pragma once
// An in-memory preference store installed as PlayerPrefs for the lifetime of the object; the
// store installed before is put back afterwards.
#include "platform/storage/memory_prefs_store.h"
#include "platform/storage/player_prefs.h"

namespace wk::test {

class ScopedMemoryPrefs {
 public:
  ScopedMemoryPrefs() : previous_(PlayerPrefs::installed()) { PlayerPrefs::Install(&store); }
  ~ScopedMemoryPrefs() { PlayerPrefs::Install(previous_); }
  ScopedMemoryPrefs(const ScopedMemoryPrefs&) = delete;
  ScopedMemoryPrefs& operator=(const ScopedMemoryPrefs&) = delete;

  MemoryPrefsStore store;

 private:
  PrefsStore* previous_;
};

}  // namespace wk::test
