#pragma once
#include <string>
#include <string_view>

namespace wk::desktop {

// Code points of UTF-8 text; a malformed or truncated sequence becomes U+FFFD and decoding
// goes on with the next byte, so bad text shows as boxes instead of being cut short.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace wk::desktop
