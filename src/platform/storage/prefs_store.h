#pragma once
// The engine's key/value preference storage. Values are typed (32-bit integer, float, text); a
// key holds one value of one type at a time, and reading it as another type yields the default,
// as other engines' preference stores do. Writes are visible at once; Flush makes them durable;
// FlushLater starts making them durable and returns at once (a store with a writer thread does
// the work there, off the frame; the others flush at once).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace wk {

using PrefsValue = std::variant<int32_t, float, std::string>;

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  void SetInt(std::string_view key, int32_t value) { Write(key, PrefsValue(value)); }
  void SetFloat(std::string_view key, float value) { Write(key, PrefsValue(value)); }
  void SetString(std::string_view key, std::string_view value) { Write(key, PrefsValue(std::string(value))); }

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const { return Read(key) != nullptr; }
  void DeleteKey(std::string_view key) { Erase(key); }
  void DeleteAll() { EraseAll(); }
  // Makes every write so far durable. Returns false (and keeps the writes pending for the next
  // flush) when the backing storage refuses them.
  bool Flush() { return Commit(); }
  // Hands every write so far on to be made durable without waiting. A later Flush waits for it
  // and reports a refusal; until then refused writes are kept, as Flush keeps them.
  void FlushLater() { CommitLater(); }

 protected:
  virtual void Write(std::string_view key, PrefsValue value) = 0;
  // The value under `key`, or nullptr; valid until the next write.
  virtual const PrefsValue* Read(std::string_view key) const = 0;
  virtual void Erase(std::string_view key) = 0;
  virtual void EraseAll() = 0;
  virtual bool Commit() = 0;
  virtual void CommitLater() { Commit(); }
};

}  // namespace wk
