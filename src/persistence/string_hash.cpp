#include "persistence/string_hash.h"

#include <string>

#include "persistence/utf16.h"

namespace wk {

int32_t StringHash(std::u16string_view text) {
  uint32_t h1 = 5381;
  uint32_t h2 = 5381;
  // Two interleaved djb2-style lanes over alternate units; a 0 unit ends the text.
  for (size_t i = 0; i < text.size() && text[i] != 0; i += 2) {
    h1 = ((h1 << 5) + h1) ^ text[i];
    if (i + 1 >= text.size() || text[i + 1] == 0) break;
    h2 = ((h2 << 5) + h2) ^ text[i + 1];
  }
  return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

int32_t StringHash(std::string_view utf8) { return StringHash(std::u16string_view(Utf8ToUtf16(utf8))); }

}  // namespace wk
