#pragma once
// The obfuscating preference store. Integers are kept under a transformed key and as a doubled
// text, so that the stored table cannot be edited by looking for a key name and a number:
//   integer 1212 under logical key "abc"  ->  key "1099313834abc", text "1212$1212".
// Texts are kept under their own key, unchanged. Every write hands the engine storage over to be
// flushed off the frame (FlushLater), so a value written survives the game being killed once the
// storage's writer has saved it, a few milliseconds later. Reading never fails: absent keys,
// malformed texts and numbers that do not parse read as 0 (or the empty text).
#include <cstdint>
#include <string>
#include <string_view>

namespace wk {

class HxPlayerPrefs {
 public:
  static void SetInt(std::string_view key, int32_t val);
  static int32_t GetInt(std::string_view key);
  static void SetLong(std::string_view key, int64_t val);
  static int64_t GetLong(std::string_view key);
  static void SetString(std::string_view key, std::string_view val);
  static std::string GetString(std::string_view key);
  // Deletes every key of the engine storage, also those written without this encoding.
  static void Reset();

  // The storage key of a logical key: decimal StringHash(key) followed by the key.
  static std::string GetKey(std::string_view key);
  // The stored texts: "<check>$<value>", the check field being the value's own 32-bit hash.
  static std::string GetValue(int32_t val);
  static std::string GetLongValue(int64_t val);

 private:
  static int32_t GetActualValue(std::string_view key);
  static int64_t GetActualLongValue(std::string_view key);
};

}  // namespace wk
