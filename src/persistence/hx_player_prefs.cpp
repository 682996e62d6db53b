/*
 * Encodes integers as text on the way into PlayerPrefs and decodes them on the way out, while
 * plain texts pass through unchanged. A write builds the hashed key and a two-field text, stores
 * it and requests a deferred flush. A read rebuilds the same key, takes the second field and
 * parses it strictly, with 0 as the answer to anything unusable. Both directions depend on GetKey,
 * so saved integers stay reachable only while StringHash gives the same results.
 */
#include "persistence/hx_player_prefs.h"

#include <charconv>
#include <optional>

#include "persistence/string_hash.h"
#include "platform/storage/player_prefs.h"

namespace wk {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Signed decimal with optional surrounding white space and one leading sign; nothing else.
template <typename Int>
std::optional<Int> ParseDecimal(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;  // from_chars would take "+-5"
  }
  Int value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Requires the whole field to be used up, so "12x" and an empty field are rejected, as is a
  // number too large for Int.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

// The second '$'-separated field of a stored integer text; the first field is never checked.
std::optional<std::string_view> SecondField(std::string_view text) {
  // For "5$6$7" this returns "6"; a text without '$' has no second field. The result points into
  // the caller's text, which must outlive it.
  size_t first = text.find('$');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(first + 1);
  return rest.substr(0, rest.find('$'));
}

template <typename Int>
Int ReadEncoded(std::string_view key) {
  // Kept in a local because the field is a view into it. A missing entry and a stored 0 both come
  // back as 0, so callers cannot tell them apart.
  std::string text = PlayerPrefs::GetString(HxPlayerPrefs::GetKey(key));
  std::optional<std::string_view> field = SecondField(text);
  if (!field) return 0;
  return ParseDecimal<Int>(*field).value_or(0);
}

}  // namespace

std::string HxPlayerPrefs::GetKey(std::string_view key) { return std::to_string(StringHash(key)).append(key); }

std::string HxPlayerPrefs::GetValue(int32_t val) {
  std::string v = std::to_string(val);
  return v + "$" + v;
}

std::string HxPlayerPrefs::GetLongValue(int64_t val) {
  uint64_t bits = static_cast<uint64_t>(val);
  // Folds the upper 32 bits into the lower: 5 is stored as "5$5", 4294967296 as "1$4294967296" and
  // -1 as "0$-1".
  int32_t check = static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
  return std::to_string(check) + "$" + std::to_string(val);
}

int32_t HxPlayerPrefs::GetActualValue(std::string_view key) { return ReadEncoded<int32_t>(key); }
int64_t HxPlayerPrefs::GetActualLongValue(std::string_view key) { return ReadEncoded<int64_t>(key); }

void HxPlayerPrefs::SetInt(std::string_view key, int32_t val) {
  PlayerPrefs::SetString(GetKey(key), GetValue(val));
  PlayerPrefs::FlushLater();
}

int32_t HxPlayerPrefs::GetInt(std::string_view key) { return GetActualValue(key); }

void HxPlayerPrefs::SetLong(std::string_view key, int64_t val) {
  PlayerPrefs::SetString(GetKey(key), GetLongValue(val));
  PlayerPrefs::FlushLater();
}

int64_t HxPlayerPrefs::GetLong(std::string_view key) { return GetActualLongValue(key); }

// Uses the key as given, without GetKey, so GetString and SetString do not meet an integer stored
// under the same logical name.
void HxPlayerPrefs::SetString(std::string_view key, std::string_view val) {
  PlayerPrefs::SetString(key, val);
  PlayerPrefs::FlushLater();
}

std::string HxPlayerPrefs::GetString(std::string_view key) { return PlayerPrefs::GetString(key); }

void HxPlayerPrefs::Reset() {
  PlayerPrefs::DeleteAll();
  PlayerPrefs::FlushLater();
}

}  // namespace wk
