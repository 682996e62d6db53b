#pragma once
// The 32-bit text hash that stored preference keys carry. It walks UTF-16 code units, so stored
// keys stay the same whatever encoding the caller holds; it must never change, because keys on
// players' devices contain its results.
#include <cstdint>
#include <string_view>

namespace wk {

int32_t StringHash(std::u16string_view text);
int32_t StringHash(std::string_view utf8);  // the UTF-8 text converted to UTF-16 first

}  // namespace wk
